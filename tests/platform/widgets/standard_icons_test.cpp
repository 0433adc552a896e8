#include "platform/widgets/standard_icons.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <memory>

namespace senvora {
namespace {

// The window buttons' icons are the ones the icon cache keys its copies by: the same icon at
// every paint, or the cache gains a copy each time.
TEST(SteadyStandardIcons, HandOutOneIconOfEachKindDrawnAsTheBaseStyleDrawsIt) {
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::unique_ptr<QStyle> steady(
        WithSteadyStandardIcons(QStyleFactory::create(QStringLiteral("Fusion"))));
    for (const QStyle::StandardPixmap kind :
         {QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton,
          QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton}) {
        const QIcon icon = steady->standardIcon(kind);
        EXPECT_EQ(steady->standardIcon(kind).cacheKey(), icon.cacheKey()) << kind;
        EXPECT_EQ(icon.pixmap(16).toImage(), base->standardIcon(kind).pixmap(16).toImage()) << kind;
    }
    EXPECT_NE(steady->standardIcon(QStyle::SP_TitleBarCloseButton).cacheKey(),
              steady->standardIcon(QStyle::SP_TitleBarMinButton).cacheKey());
}

} // namespace
} // namespace senvora
