#pragma once
// The pupil's voice recorder that front pages and the flashcards carry: a
// record button that records while the mouse button is held (at most 20 s),
// a play button that replays the last recording, and a red status line while
// recording. The recording lives only in memory (SoundRecorder) and the next
// recording, on any form, replaces it.
//
// The recorder's controls belong to the form that carries it, under their
// usual names, so that the form's layout records and relayout treat them like
// its other controls. The form places the status line where it likes after
// LoadTexts(); recording places it again above the record button.
#include "platform/ControlArray.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Timer.h"
#include <QList>
#include <QObject>
#include <functional>

#include "platform/ControlsFwd.h"

class VoiceRecorder : public QObject {
    Q_OBJECT
public:
    static constexpr int RecordLimitMs = 20000;
    static constexpr double ButtonSize = 375;     // twips, both buttons square
    static constexpr double StatusGap = 30;       // twips between status line and record button

    // Makes the recorder's controls on `form` (which owns this object too):
    // the record button at (recordLeft, top), the play button at (playLeft, top).
    VoiceRecorder(Form* form, double recordLeft, double playLeft, double top);
    // Closing the form discards the recording made on it; a recording made
    // on another form since then stays.
    ~VoiceRecorder() override;

    ControlArray<Image> recbuttonimage;   // 0 the button, 1 its pressed look above it
    ControlArray<Image> playbuttonimage;  // 0 the button, 1 its pressed look above it
    Image* playbuttoninactive = nullptr;  // greyed look above both; takes the clicks while shown
    Label* statuslabel = nullptr;
    Timer* recbuttontimer = nullptr;

    // At the form's load, before its layout is recorded: tool tips and the
    // status text in the file's label language, the status line placed.
    void LoadTexts();
    // Right edge on the record button's right edge, bottom StatusGap above it,
    // at the current scale.
    void PlaceStatusLabel();
    // Runs after the status line is placed when recording starts; a form
    // that wants the new place kept through its relayout records it here.
    std::function<void(Label* status)> StatusPlaced;

    // The event handlers (also reachable from code and tests).
    void StartRecording();   // record button pressed
    void StopRecording();    // record button released, or the time limit
    void StartPlaying();     // play button pressed
    void ReleasePlay();      // play button released

    bool isRecording() const;
    // The play button is usable (a recording has been made here).
    bool canPlay() const;

    // The command strings, in the order they are sent.
    static const QList<QByteArray>& startCommands();
    static QByteArray stopCommand();
    static QByteArray playCommand();

private:
    void send(const QByteArray& command);
    Form* form_ = nullptr;
};
