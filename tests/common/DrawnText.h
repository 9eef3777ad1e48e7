#pragma once
// The text a widget draws, as its painter hands it on: each run of text
// with its baseline (in the widget's pixels) and the font it is drawn in.
// What a user sees of a label, rather than what the label says of itself.
#include "platform/TextMetrics.h"
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>
#include <QWidget>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

namespace qltest {

struct DrawnRun {
    QPointF baseline;
    QString text;
    QFont font;
};

namespace drawn {
class Engine : public QPaintEngine {
public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<DrawnRun> runs;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& s) override {
        if (s.state() & QPaintEngine::DirtyTransform) transform_ = s.transform();
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        runs.push_back({transform_.map(p), item.text(), item.font()});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    Type type() const override { return QPaintEngine::User; }

private:
    QTransform transform_;
};

class Device : public QPaintDevice {
public:
    explicit Device(const QWidget* w) : like_(w) {}
    Engine engine;
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine); }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return like_->width();
        case PdmHeight: return like_->height();
        case PdmWidthMM: return like_->widthMM();
        case PdmHeightMM: return like_->heightMM();
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return like_->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY: return like_->logicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    const QWidget* like_;
};
} // namespace drawn

// What the widget draws now (itself only, not its children).
inline std::vector<DrawnRun> DrawnRuns(QWidget* w) {
    drawn::Device d(w);
    w->render(&d, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return d.engine.runs;
}

// A line as drawn: from the top of its letters to the foot of its
// descenders, in the widget's pixels, and the pixel height a line of its
// font takes.
struct DrawnLine {
    double top = 0, bottom = 0;
    int lineHeight = 0;
    QFont font;
};

// The lines a widget draws, top to bottom (runs on one baseline are one).
inline std::vector<DrawnLine> DrawnLines(QWidget* w) {
    std::map<double, DrawnLine> byBaseline;
    for (const DrawnRun& r : DrawnRuns(w)) {
        if (r.text.trimmed().isEmpty()) continue;
        const QFontMetricsF fm(r.font);
        DrawnLine l{r.baseline.y() - std::ceil(fm.ascent() - 0.01), r.baseline.y() + std::ceil(fm.descent() - 0.01),
                    textmetrics::lineHeightPx(r.font), r.font};
        auto [it, fresh] = byBaseline.emplace(r.baseline.y(), l);
        if (!fresh && l.lineHeight < it->second.lineHeight) it->second = l;
    }
    std::vector<DrawnLine> out;
    for (auto& [y, l] : byBaseline) out.push_back(l);
    return out;
}

// The part of a widget its containers leave to be seen, in its own pixels.
inline QRect SeenPart(const QWidget* w, const QWidget* top) {
    QRect seen(QPoint(0, 0), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        seen &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
        if (p == top) break;
    }
    return seen;
}

} // namespace qltest
