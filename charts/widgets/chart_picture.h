#pragma once
// Pictures of stacked strip charts: one enhanced metafile, or an image, of the charts placed
// one below the other as they stand on their page (the first one's top edge at 0).

#include <QByteArray>
#include <QImage>

#include <vector>

class QCustomPlot;

namespace senvora {

QByteArray ChartsAsMetafile(const std::vector<QCustomPlot*>& charts);
QImage ChartsAsImage(const std::vector<QCustomPlot*>& charts);

// Puts the charts on the clipboard as an enhanced metafile ("image/x-emf") and as an image;
// nothing when the list is empty.
void PutChartsOnClipboard(const std::vector<QCustomPlot*>& charts);

} // namespace senvora
