#include "match/VoiceRecorder.h"
#include "shell/TextFitting.h"
#include "platform/Form.h"
#include "platform/SoundRecorder.h"
#include "shell/ModuleState.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

enum class Look { Record, RecordPressed, Play, PlayPressed, PlayGreyed };

// The button pictures, drawn rather than shipped; large enough to stay
// smooth when the form is scaled up to full screen.
QPixmap buttonPicture(Look look) {
    const int n = 96;
    QPixmap pm(n, n);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const bool pressed = look == Look::RecordPressed || look == Look::PlayPressed;
    const QRectF face(3, 3, n - 6, n - 6);
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    g.setColorAt(0, pressed ? QColor(170, 170, 170) : QColor(250, 250, 250));
    g.setColorAt(1, pressed ? QColor(225, 225, 225) : QColor(190, 190, 190));
    p.setPen(QPen(QColor(90, 90, 90), 3));
    p.setBrush(g);
    p.drawRoundedRect(face, 16, 16);
    const QPointF shift = pressed ? QPointF(3, 3) : QPointF(0, 0);
    p.setPen(Qt::NoPen);
    switch (look) {
    case Look::Record:
    case Look::RecordPressed:
        p.setBrush(pressed ? QColor(150, 0, 0) : QColor(215, 20, 20));
        p.drawEllipse(QRectF(n * 0.27, n * 0.27, n * 0.46, n * 0.46).translated(shift));
        break;
    case Look::Play:
    case Look::PlayPressed:
    case Look::PlayGreyed: {
        QPainterPath tri;
        tri.moveTo(QPointF(n * 0.36, n * 0.25) + shift);
        tri.lineTo(QPointF(n * 0.76, n * 0.5) + shift);
        tri.lineTo(QPointF(n * 0.36, n * 0.75) + shift);
        tri.closeSubpath();
        p.setBrush(look == Look::PlayGreyed ? QColor(165, 165, 165)
                   : pressed                 ? QColor(0, 110, 0)
                                             : QColor(20, 160, 40));
        p.drawPath(tri);
        break;
    }
    }
    if (look == Look::PlayGreyed) {
        // washed out, like a disabled button
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(pm.rect(), QColor(235, 235, 235, 110));
    }
    return pm;
}

Image* makeButton(Form* form, const QString& name, int index, double left, double top, Look look,
                  bool visible) {
    auto* img = new Image(form, name, index);
    img->setStretch(true);
    img->setPicture(buttonPicture(look));
    img->Move(left, top, VoiceRecorder::ButtonSize, VoiceRecorder::ButtonSize);
    img->setVisible(visible);
    return img;
}

} // namespace

VoiceRecorder::VoiceRecorder(Form* form, double recordLeft, double playLeft, double top)
    : QObject(form), form_(form) {
    // Creation order is stacking order: the pressed looks lie above their
    // buttons, and the greyed play button above both play pictures.
    recbuttonimage.add(makeButton(form, QStringLiteral("recbuttonimage"), 0, recordLeft, top, Look::Record, true));
    recbuttonimage.add(makeButton(form, QStringLiteral("recbuttonimage"), 1, recordLeft, top, Look::RecordPressed, false));
    playbuttonimage.add(makeButton(form, QStringLiteral("playbuttonimage"), 0, playLeft, top, Look::Play, true));
    playbuttonimage.add(makeButton(form, QStringLiteral("playbuttonimage"), 1, playLeft, top, Look::PlayPressed, false));
    playbuttoninactive = makeButton(form, QStringLiteral("playbuttoninactive"), -1, playLeft, top, Look::PlayGreyed, true);
    for (Image* img : {recbuttonimage(0), recbuttonimage(1), playbuttonimage(0), playbuttonimage(1), playbuttoninactive})
        img->ZOrder(0);

    statuslabel = new Label(form, QStringLiteral("statuslabel"));
    statuslabel->setFontName(QStringLiteral("Arial"));
    statuslabel->setFontSize(8.25);
    statuslabel->setForeColor(RGB(255, 0, 0));
    statuslabel->setBackColor(syscolor::ButtonFace());
    statuslabel->setBackStyle(1);
    statuslabel->setAutoSize(true);
    statuslabel->setVisible(false);

    recbuttontimer = new Timer(form, QStringLiteral("recbuttontimer"));
    recbuttontimer->setInterval(RecordLimitMs);
    recbuttontimer->setEnabled(false);
    recbuttontimer->TimerEvent = [this] { StopRecording(); };

    // Both pictures of a button share its handlers; the release reaches the
    // picture that took the press, wherever the mouse is then.
    for (Image* img : recbuttonimage) {
        img->MouseDown = [this](int, int, double, double) { StartRecording(); };
        img->MouseUp = [this](int, int, double, double) { StopRecording(); };
    }
    for (Image* img : playbuttonimage) {
        img->MouseDown = [this](int, int, double, double) { StartPlaying(); };
        img->MouseUp = [this](int, int, double, double) { ReleasePlay(); };
    }
}

VoiceRecorder::~VoiceRecorder() {
    SoundRecorder& rec = SoundRecorder::instance();
    if (rec.isOpen() && rec.owner() == this) rec.command("close all");
}

const QList<QByteArray>& VoiceRecorder::startCommands() {
    static const QList<QByteArray> commands = {
        "close all",
        "open new type waveaudio alias capture",
        "set capture channels 2",
        "seek capture to start",
        "set capture samplespersec 44100",
        "set capture bitspersample 16",
        "record capture",
    };
    return commands;
}

QByteArray VoiceRecorder::stopCommand() { return "stop capture"; }
QByteArray VoiceRecorder::playCommand() { return "play capture from 0"; }

void VoiceRecorder::send(const QByteArray& command) {
    // The device's answer changes nothing here: without sound hardware the
    // buttons behave as usual and playing plays nothing.
    SoundRecorder::instance().command(command);
}

void VoiceRecorder::LoadTexts() {
    recbuttonimage(0)->setToolTipText(LabelText(333));
    statuslabel->setCaption(LabelText(334));
    PlaceStatusLabel();
    playbuttonimage(0)->setToolTipText(LabelText(335));
    for (Control* c : {static_cast<Control*>(recbuttonimage(0)), static_cast<Control*>(statuslabel),
                       static_cast<Control*>(playbuttonimage(0))})
        ShowAsLabel(c);
}

void VoiceRecorder::PlaceStatusLabel() {
    const Image* rec = recbuttonimage(0);
    statuslabel->setLeft(rec->Left() + rec->Width() - statuslabel->Width());
    statuslabel->setTop(rec->Top() - (statuslabel->Height() + StatusGap));
}

void VoiceRecorder::StartRecording() {
    recbuttontimer->setEnabled(true);   // the 20 s count starts again with every press
    recbuttonimage(1)->setVisible(true);
    playbuttoninactive->setVisible(true);
    for (const QByteArray& c : startCommands()) send(c);
    SoundRecorder::instance().setOwner(this);
    PlaceStatusLabel();
    if (StatusPlaced) StatusPlaced(statuslabel);
    statuslabel->setVisible(true);
}

void VoiceRecorder::StopRecording() {
    // Runs twice when the time limit came before the release; the second
    // stop finds nothing to stop.
    recbuttontimer->setEnabled(false);
    recbuttonimage(1)->setVisible(false);
    playbuttoninactive->setVisible(false);
    send(stopCommand());
    statuslabel->setVisible(false);
}

void VoiceRecorder::StartPlaying() {
    // The greyed picture lies over the play button and takes its clicks;
    // this guard keeps code and tests to the same rule.
    if (playbuttoninactive->Visible()) return;
    playbuttonimage(1)->setVisible(true);
    send(playCommand());
}

void VoiceRecorder::ReleasePlay() {
    playbuttonimage(1)->setVisible(false);
}

bool VoiceRecorder::isRecording() const {
    return recbuttontimer->Enabled();
}

bool VoiceRecorder::canPlay() const {
    return !playbuttoninactive->Visible();
}
