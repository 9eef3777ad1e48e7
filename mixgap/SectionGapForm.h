#pragma once
// What the exercises of the optional gap sections share: the coloured band,
// the read-only text with its numbered markers (its selection shows the
// current gap even while another control has the focus), the two scores at
// the top, the instruction, the recording, Restart, Return, help and the
// resize picture. The families build their rows or options on it.
#include "mixgap/SectionGaps.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "match/ExerciseFrameForm.h"

class SectionGapForm : public ExerciseFrameForm {
    Q_OBJECT
public:
    explicit SectionGapForm(const QString& name);

    Shape* Shape1 = nullptr;          // the band behind the working area
    Shape* text1back = nullptr;       // white box behind the text
    TextBox* Text1 = nullptr;
    Label* instructlabel = nullptr;
    Label* scorelabel = nullptr;
    Label* Label5 = nullptr;          // correct first time
    Label* Label4 = nullptr;          // "Finished!"
    CommandButton* Command4 = nullptr; // Restart
    CommandButton* Command3 = nullptr; // Return

    sectiongaps::MarkedText Marked;   // the text and where its gaps stand
    int CurrentItem = 1;

    // Selects the current gap's marker (or its answer once filled).
    void SelectCurrentGap();
    // The gap a click at the text's selection hits; 0 when none.
    int GapAtSelection() const;
    // Writes an answer into a gap and shows the text again.
    void FillMarker(int gap, const QByteArray& tag, const QByteArray& answer);

protected:
    // Places the common controls; colours of the form and its band.
    // The text sits 240 right of its white box's left and 60 below its top.
    void buildCommon(const QColor& formColour, const QColor& bandColour, double backLeft, double backWidth,
                     double text1Height, double instructTop);
    // The recording when the text has one and the section asks for it.
    void setUpRecording(bool shown);
    // A non-blank instruction moves up by `rise` and the text shrinks by
    // `shrink`; one of several lines takes the room down to `below`.
    void setUpInstruction(const QByteArray& instruction, double rise, double shrink, const Control* below);
    // The text's running text with its markers, in Text1.
    void showMarkedText();
    // Form width band and white box after a relayout.
    void relayoutCommon();
};
