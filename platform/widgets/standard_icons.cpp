#include "platform/widgets/standard_icons.h"

#include <QApplication>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleFactory>

#include <map>

namespace senvora {

namespace {

class SteadyStandardIcons : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap kind, const QStyleOption* option,
                       const QWidget* widget) const override {
        // An icon asked for an option or a widget may differ by them.
        if (option != nullptr || widget != nullptr)
            return QProxyStyle::standardIcon(kind, option, widget);
        auto found = icons_.find(kind);
        if (found == icons_.end())
            found = icons_.emplace(kind, QProxyStyle::standardIcon(kind, option, widget)).first;
        return found->second;
    }

private:
    mutable std::map<StandardPixmap, QIcon> icons_;
};

} // namespace

QStyle* WithSteadyStandardIcons(QStyle* base) {
    return new SteadyStandardIcons(base);
}

void UseSteadyStandardIcons() {
    // A new instance of the style chosen (by the platform, or -style): the application deletes
    // its old style when it takes a new one.
    QApplication::setStyle(
        WithSteadyStandardIcons(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace senvora
