#pragma once
// A paint device that records what a QPainter draws as an Enhanced Metafile (the public EMF
// record format): lines and polygons with their pens and brushes, rectangles, text with its
// font, and rectangular clips. Logical units are the device's pixels at 96 dots per inch, so a
// chart drawn with toPainter comes out at the size it has on screen. Pictures and gradients
// are outside what charts draw: images are left out and gradients take their first colour.

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>

#include <memory>

namespace senvora {

class EmfPaintEngine;

class EmfDevice : public QPaintDevice {
public:
    explicit EmfDevice(QSize size);
    ~EmfDevice() override;
    EmfDevice(const EmfDevice&) = delete;
    EmfDevice& operator=(const EmfDevice&) = delete;

    QPaintEngine* paintEngine() const override;
    QSize Size() const { return size_; }
    // The complete metafile once the painter on the device has ended; empty before.
    QByteArray Data() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<EmfPaintEngine> engine_;
};

} // namespace senvora
