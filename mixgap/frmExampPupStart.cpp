#include "mixgap/frmExampPupStart.h"
#include "platform/Diagnostics.h"
#include "match/FrontPage.h"
#include "mixgap/MixGapRules.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "shell/FrontPageLoader.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/Startup.h"
#include "shell/TextFitting.h"
#include "shell/WindowPlacement.h"
#include "wordgames/WordGameKit.h"
#include <QPointer>
#include <exception>

using namespace mixgap;
using basic::CLng;

namespace {
const QColor TopBar = RGB(147, 32, 57);
const QColor BottomBar = RGB(177, 48, 90);
const QColor MediaBar = RGB(250, 233, 238);
const QColor FileNameBack = RGB(128, 128, 255);
const QColor TextInk = RGB(79, 57, 65);
constexpr double FirstTileLeft = 240, FirstTileTop = 2520, GridRight = 11655;
constexpr double TileW = 1815, TileH = 1215;
} // namespace

frmExampPupStart::frmExampPupStart() : ActivityForm("frmExampPupStart") {
    SavePlacementOnUnload = false;
    setBackColor(RGB(246, 236, 239));
    Move(0, 0, 12000, 8714);

    BGShape.add(new Shape(this, "BGShape", 0));
    BGShape(0)->Move(0, 0, 12000, 765);
    BGShape(0)->setBackColor(TopBar);
    BGShape.add(new Shape(this, "BGShape", 1));
    BGShape(1)->Move(0, 7500, 12000, 3000);
    BGShape(1)->setBackColor(BottomBar);
    for (Shape* s : BGShape) {
        s->setBackStyle(1);
        s->setBorderStyle(0);
    }
    Shape6 = new Shape(this, "Shape6");
    Shape6->Move(240, 3000, 11415, 4335);
    Shape6->setBackStyle(1);
    Shape6->setBackColor(RGB(255, 255, 255));
    Shape6->setBorderColor(RGB(220, 190, 200));

    Label5.add(new Label(this, "Label5", 1));
    Label5(1)->Move(240, 90, 11415, 615);
    Label5(1)->setBackStyle(0);
    Label5.add(new Label(this, "Label5", 0));
    Label5(0)->Move(240, 90, 11415, 615);
    Label5(0)->setBackStyle(0);
    Label5(0)->setAlignment(2);
    Label5(0)->setFontSize(24);
    Label5(0)->setFontBold(true);
    Label5(0)->setForeColor(RGB(255, 255, 255));

    Shape3 = new Shape(this, "Shape3");
    Shape3->Move(240, 840, 11415, 645);
    Shape3->setBackStyle(1);
    Shape3->setBackColor(MediaBar);
    Shape3->setBorderColor(RGB(200, 160, 175));
    Label6 = new Label(this, "Label6");
    Label6->Move(360, 960, 4215, 495);
    Label6->setBackStyle(1);
    Label6->setBackColor(FileNameBack);
    Label6->setForeColor(RGB(255, 255, 255));
    Label6->setFontSize(14);
    Label6->setAlignment(2);
    Label6->setFontBold(true);
    Text2 = new TextBox(this, "Text2");
    Text2->setMultiLine(true);
    Text2->setScrollBars(2);
    Text2->setLocked(true);
    Text2->setBorderStyle(0);
    Text2->Move(4680, 900, 4155, 525);
    Text2->setFontSize(8);
    Text2->setBackColor(MediaBar);
    Text2->setForeColor(RGB(60, 40, 48));
    Text2->TabStop = false;
    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(8970, 855, 2235, 615);

    Recorder = new VoiceRecorder(this, 11280, 11280, 855);
    for (Image* i : Recorder->recbuttonimage) i->Move(11280, 855, 300, 300);
    for (Image* i : Recorder->playbuttonimage) i->Move(11280, 1170, 300, 300);
    Recorder->playbuttoninactive->Move(11280, 1170, 300, 300);
    Recorder->statuslabel->Move(10800, 540, 780, 210);

    Text1LeftBar = new Shape(this, "Text1LeftBar");
    Text1LeftBar->Move(240, 1560, 11415, 855);
    Text1LeftBar->setBackStyle(1);
    Text1LeftBar->setBackColor(BottomBar);
    Text1LeftBar->setBorderStyle(0);
    Text1 = new TextBox(this, "Text1");
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->setLocked(true);
    Text1->Move(600, 1560, 11055, 855);
    Text1->setBackColor(RGB(255, 255, 255));
    Text1->setForeColor(TextInk);
    Text1->setFontSize(12);
    Text1->TabStop = false;
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(240, 1560, 255, 255);
    Command2->setCaption("+");
    Command2->setFontBold(true);
    Command2->Click = [this] { Command2_Click(); };

    // Tiles, back to front: cover, note, strip, picture, band, caption.
    const auto& tiles = MixGapTiles();
    auto designLeft = [](int i) { return FirstTileLeft + (i % 6) * 1920; };
    auto designTop = [](int i) { return FirstTileTop + (i / 6) * 1320; };
    for (int i = 0; i < TileCount; ++i) {
        Label* cover = new Label(this, "Label101", i);
        Label* note = new Label(this, "Label100", i);
        Label* strip = new Label(this, "Label102", i);
        for (Label* l : {cover, note, strip}) {
            l->Move(designLeft(i), designTop(i), TileW, TileH);
            l->setBackStyle(1);
            l->MouseDown = [this, i](int, int, double, double) { tileMouse(i, true); };
            l->MouseUp = [this, i](int, int, double, double) { tileMouse(i, false); };
        }
        note->setAlignment(2);
        note->setFontBold(true);
        Label101.add(cover);
        Label100.add(note);
        Label102.add(strip);
    }
    for (int i = 0; i < TileCount; ++i) {
        Image* pic = new Image(this, "Image1", i);
        pic->setStretch(true);
        pic->Move(designLeft(i), designTop(i), TileW, TileH);
        pic->setPictureSource(FrontPage::TilePicturePath(tiles[size_t(i)].code, fronts::FrontKind::Text));
        pic->Click = [this, i] { LaunchActivity(i); };
        Image1.add(pic);
    }
    for (int i = 0; i < TileCount; ++i) {
        Shape* band = new Shape(this, "Label10Shape", i);
        band->Move(designLeft(i), designTop(i) + TileH - 180, TileW, 180);
        band->setBackStyle(1);
        band->setBackColor(RGB(255, 255, 255));
        Label10Shape.add(band);
    }
    for (int i = 0; i < TileCount; ++i) {
        Label* cap = new Label(this, "Label10", i);
        cap->Move(designLeft(i), designTop(i) + TileH - 180, TileW, 180);
        cap->setAlignment(2);
        cap->setFontBold(true);
        cap->setForeColor(TextInk);
        cap->Click = [this, i] {
            if (Image1(i)->Visible()) LaunchActivity(i);
        };
        Label10.add(cap);
    }

    Command4 = new CommandButton(this, "Command4");
    Command4->Move(240, 7620, 1815, 495);
    Command4->setFontBold(true);
    Command4->Click = [this] { Command4_Click(); };
    Command1 = new CommandButton(this, "Command1");
    Command1->Move(9840, 7620, 1815, 495);
    Command1->setFontBold(true);
    Command1->Click = [this] { Command1_Click(); };
    ResizePic = new Image(this, "ResizePic");
    ResizePic->setStretch(true);
    ResizePic->setPictureFile(":/pictures/front_resize.svg");
    ResizePic->Move(9360, 7680, 375, 375);
    attachResizePic(ResizePic);
    blankbutton = new CommandButton(this, "blankbutton");
    blankbutton->Move(0, 0, 15, 15);
    attachBlankButton(blankbutton);
    Timer1 = new Timer(this, "Timer1");
    attachPlacementTimer(Timer1);
}

bool frmExampPupStart::tileOffered(int i) const {
    const Image* p = Image1(i);
    return p && p->Visible();
}

QByteArray frmExampPupStart::tileNote(int i) const {
    const Label* n = Label100(i);
    return n ? n->Caption() : QByteArray();
}

int frmExampPupStart::visibleTileCount() const {
    int n = 0;
    for (int i = 0; i < TileCount; ++i) n += tileOffered(i) ? 1 : 0;
    return n;
}

// --- the load ---------------------------------------------------------------------

void frmExampPupStart::Form_Load() {
    ResizePic->setToolTipText(UI(444));
    MixGapWordCount = CappedWordCount(MixGapWordCount);
    if (TooFewWords(MixGapWordCount)) {
        CloseDeclinedFront(this, TooFewWordsNote);
        return;
    }
    const auto& tiles = MixGapTiles();
    for (int i = 0; i < TileCount; ++i) {
        Image1(i)->setToolTipText(LabelText(tiles[size_t(i)].label));
        Label10(i)->setCaption(Image1(i)->ToolTipText());
    }
    Recorder->LoadTexts();
    for (int i = 0; i < TileCount; ++i) {
        Label100(i)->setVisible(true);
        Label101(i)->setVisible(true);
        Label102(i)->setVisible(true);
        Label10Shape(i)->setVisible(true);
        Label10Shape(i)->ZOrder(0);
        Label10(i)->ZOrder(0);
        Label10(i)->setBackStyle(0);
        Label10Shape(i)->setBorderColor(Label6->BackColor());
    }
    ApplyFormFont(this);

    MixGapFacts facts;
    facts.wordCount = MixGapWordCount;
    facts.gapCount = GapCount;
    facts.findPairs = CompleteFindPairs(MixGapFindQuestions, MixGapFindAnswers);
    facts.multiGapCount = MultiGapCount;
    facts.altGapCount = AltGapCount;
    facts.promptGapCount = PromptGapCount;
    facts.longGapCount = LongGapCount;
    facts.rCompCount = RCompCount;
    EnabledActivityCodes = CompleteMixGapCodes(EnabledActivityCodes, DirectActivityCode);
    TileCodeList = MixGapTileCodes();
    const std::vector<bool> visible = VisibleMixGapTiles(facts, EnabledActivityCodes);
    for (int i = 0; i < TileCount; ++i) {
        Image1(i)->setVisible(visible[size_t(i)]);
        Label100(i)->setCaption(QByteArray());
    }
    Command4->setVisible(WorksheetsShown(MixGapWordCount));

    const int v = visibleTileCount();
    const double drop = TileAreaDrop(v);
    Text1->setHeight(Text1->Height() + drop);
    Text1LeftBar->setHeight(Text1->Height());
    TextDesignHeight = static_cast<long>(CLng(Text1->Height()));
    layoutTiles(v);

    Text1->setText(JoinWords(MixGapWords, MixGapWordCount));

    const QByteArray name = OpenedFileName.isEmpty() ? LabelText(186) : OpenedFileName;
    setCaption(fronts::FrontWindowCaption(UI(-95), ProgramTitle, name));
    fitTitleAndFileName(true);

    Label6->setWidth(Shape3->Width() / 3);
    Text2->setLeft(Label6->Left() + Label6->Width() + 120);
    if (!MixGapSoundPath.isEmpty()) {
        MediaPlayer1->setEnabled(true);
        MediaPlayer1->setVisible(true);
        MediaPlayer1->setFileName(MixGapSoundPath);
        Text2->setWidth(MediaPlayer1->Left() - 60 - Text2->Left());
    } else {
        MediaPlayer1->setEnabled(false);
        MediaPlayer1->setVisible(false);
        Shape3->ZOrder(0);
        Label6->ZOrder(0);
        Text2->ZOrder(0);
        // The description stops short of the recorder, which stays usable.
        Text2->setWidth(Recorder->recbuttonimage(0)->Left() - 60 - Text2->Left());
        for (Image* i : Recorder->recbuttonimage) i->ZOrder(0);
        for (Image* i : Recorder->playbuttonimage) i->ZOrder(0);
        Recorder->playbuttoninactive->ZOrder(0);
    }
    {
        const double w = Label6->Width(), h = Label6->Height();
        Label6->setWordWrap(false);
        Label6->setAutoSize(true);
        ShrinkLabelToWidth(Label6, " " + name + " ", w - 30);
        Label6->setAutoSize(false);
        Label6->setWidth(w);
        Label6->setHeight(h);
        Label6->setTop(Shape3->Top() + (Shape3->Height() - h) / 2);
    }
    Text2->setText(LabelText(289));
    Command1->setCaption("<<<  " + LabelText(CommandLine.trimmed().isEmpty() ? 106 : 268));
    Command4->setCaption(LabelText(275));
    for (Shape* s : BGShape) {
        s->setLeft(0);
        s->setWidth(Width());
        s->ZOrder(1);
    }
    LayoutScale = 1;
    LayoutUnavailableMessages();
    DesignWidth = static_cast<long>(CLng(Width()));
    DesignHeight = static_cast<long>(CLng(Height()));
    DesignScaleWidth = ScaleWidth();
    DesignScaleHeight = ScaleHeight();
    RecordFormLayout(this);
    if (FullScreen == 1) Move(0, -60, Screen::Width(), Screen::Height());
    else RestoreWindowPlacement(this, DesignWidth, DesignHeight);
    RelayoutForm();
    loadDone_ = true;
    directLaunch();
}

void frmExampPupStart::layoutTiles(int v) {
    auto hideParts = [this](int i) {
        Label100(i)->setVisible(false);
        Label101(i)->setVisible(false);
        Label10(i)->setVisible(false);
        Label10Shape(i)->setVisible(false);
    };
    Image1(0)->setTop(FirstTileTop + TileAreaDrop(v));
    if (v == 0) {
        for (int i = 0; i < TileCount; ++i) hideParts(i);
        Shape6->setVisible(false);
        return;
    }
    const MixGapGrid g = ComputeMixGapGrid(v, FirstTileLeft, Image1(0)->Top(), GridRight, BGShape(1)->Top());
    int k = 0;
    for (int i = 0; i < TileCount; ++i) {
        if (!Image1(i)->Visible()) {
            hideParts(i);
            continue;
        }
        const fronts::TilePlace p = PlaceMixGapTile(g, k++);
        Image1(i)->Move(p.picture.left, p.picture.top, p.picture.width, p.picture.height);
        Label10Shape(i)->Move(p.band.left, p.band.top, p.band.width, p.band.height);
    }
    // Hidden tiles keep their bands in step with the picture height too.
    for (int i = 0; i < TileCount; ++i) {
        Shape* band = Label10Shape(i);
        band->setHeight(0.15 * static_cast<double>(g.h));
        band->setTop(Image1(i)->Top() + static_cast<double>(g.h) - band->Height());
    }
    fitCaptions();
    for (int i = 0; i < TileCount; ++i) {
        Label102(i)->setVisible(false);
        Label* cover = Label101(i);
        Label* note = Label100(i);
        const Image* pic = Image1(i);
        cover->setCaption(QByteArray());
        const fronts::Box c = fronts::CoverBox({pic->Left(), pic->Top(), pic->Width(), pic->Height()},
                                               Label10Shape(i)->Top());
        cover->Move(c.left, c.top, c.width, c.height);
        note->Move(c.left, c.top, c.width, c.height);
        cover->setToolTipText(UI(246));
        note->setToolTipText(UI(246));
        for (Label* l : {cover, note}) l->setBackColor(Shape3->BackColor());
        note->setForeColor(Label6->BackColor());
    }
    // The white panel lies behind the whole grid.
    Shape6->Move(g.left, g.top, GridRight - g.left, BGShape(1)->Top() - 60 - g.top);
    Shape6->ZOrder(1);
    for (Shape* s : BGShape) s->ZOrder(1);
}

void frmExampPupStart::fitCaptions() {
    for (int i = 0; i < TileCount; ++i) {
        Label* cap = Label10(i);
        const Shape* band = Label10Shape(i);
        cap->setWordWrap(false);
        cap->setAutoSize(true);
        cap->setFontSize(FitFontToBox(cap->Caption(), static_cast<double>(CLng(band->Width())),
                                      static_cast<double>(CLng(band->Height())),
                                      MixGapCaptionStartSize(band->Height()), 1));
        cap->setLeft(band->Left() + (band->Width() - cap->Width()) / 2);
        cap->setTop(band->Top() + (band->Height() - cap->Height()) / 2);
    }
}

void frmExampPupStart::fitTitleAndFileName(bool atLoad) {
    Label* title = Label5(0);
    const Label* box = Label5(1);
    title->setAutoSize(true);
    if (atLoad) {
        ShrinkLabelToWidth(title, fronts::FrontTitleCaption(UI(-95), ProgramTitle, UnitCount), box->Width() - 240);
    } else {
        ShrinkLabelToWidth(title, title->Caption(), box->Width() - 120 * LayoutScale);
    }
    title->setAutoSize(false);
    title->setLeft(box->Left());
    title->setWidth(box->Width());
    title->setTop(box->Top() + (box->Height() - title->Height()) / 2);
    if (atLoad) return;
    const double w = Label6->Width(), h = Label6->Height();
    Label6->setWordWrap(false);
    Label6->setAutoSize(true);
    while (Label6->Width() > w - 30 && Label6->FontSize() > 1) Label6->setFontSize(Label6->FontSize() - 1);
    Label6->setAutoSize(false);
    Label6->setWidth(w);
    Label6->setHeight(h);
    Label6->setTop(Shape3->Top() + (Shape3->Height() - h) / 2);
}

void frmExampPupStart::LayoutUnavailableMessages() {
    setMousePointer(0);
    for (int i = 0; i < TileCount; ++i) {
        Label* note = Label100(i);
        if (note->Caption().isEmpty()) continue;
        Label* cover = Label101(i);
        const fronts::Box c{cover->Left(), cover->Top(), cover->Width(), cover->Height()};
        const fronts::NoteFit f = fronts::NoteFitFor(c, Label10Shape(i)->Top(), LayoutScale);
        note->setVisible(false);
        note->setWordWrap(true);
        note->setAutoSize(true);
        note->setWidth(f.width);
        note->setFontSize(FitFontToBox(note->Caption(), f.fitWidth, f.fitHeight, f.startSize, 1));
        note->setWidth(f.width);
        note->setLeft(f.left);
        note->setTop(fronts::NoteTop(c, note->Height()));
        cover->ZOrder(1);
        note->setVisible(true);
    }
    Shape6->ZOrder(1);
    for (Shape* s : BGShape) s->ZOrder(1);
}

void frmExampPupStart::RelayoutForm() {
    const bool wasVisible = Visible();
    // Stays on screen, painted once when everything is in place.
    const bool painting = updatesEnabled();
    if (painting) setUpdatesEnabled(false);
    NoteLabelsAndShapesVisibility(this);
    ScaleFormLayout(this, DesignWidth, DesignHeight, static_cast<long>(CLng(DesignScaleWidth)),
                    static_cast<long>(CLng(DesignScaleHeight)));
    fitTitleAndFileName(false);
    for (Shape* s : BGShape) {
        s->setLeft(0);
        s->setWidth(Width());
        s->ZOrder(1);
    }
    fitCaptions();
    LayoutUnavailableMessages();
    ShowLabelsAndShapes(this);
    if (painting) setUpdatesEnabled(true);
    if (wasVisible) {
        setVisible(true);
        blankbutton->SetFocus();
    }
}

// --- launching ----------------------------------------------------------------------

void frmExampPupStart::tileMouse(int tile, bool down) {
    if (Image* p = Image1(tile)) p->setVisible(down);
}

void frmExampPupStart::markTileNote(int tile, const QByteArray& note) {
    if (!Label101(tile)->Visible()) {
        setMousePointer(0);
        return;
    }
    Image1(tile)->setVisible(false);
    Label100(tile)->setVisible(false);
    Label100(tile)->setCaption(note);
    LayoutUnavailableMessages();
}

bool frmExampPupStart::LaunchActivity(int tile) {
    if (tile < 0 || tile >= TileCount) return false;
    const MixGapTile& t = MixGapTiles()[size_t(tile)];
    if (DirectActivityCode.isEmpty()) MediaPlayer1->Stop();
    setMousePointer(11);
    const QString formName = QString::fromLatin1(t.form);
    if (!Forms::hasType(formName)) {
        diag::ActivityDeclined(formName, "not available yet");
        markTileNote(tile, FrontPage::NotAvailableYetNote);
        return false;
    }
    QPointer<frmExampPupStart> self(this);
    if (wordgames::WordGameLaunchOf(t.form)) {
        if (wordgames::LaunchWordGame(t.form, this)) {
            diag::ActivityLaunched(formName, Name());
            return true;
        }
        diag::ActivityDeclined(formName, t.reasonText ? UI(t.reasonText) : QByteArray("its load failed"));
        if (!self) return false;
        if (t.reasonText) markTileNote(tile, UI(t.reasonText));
        else setMousePointer(0);
        if (!Visible()) Show();
        return false;
    }
    QPointer<Form> activity;
    bool failed = false;
    try {
        activity = Forms::get(formName);
    } catch (...) {
        failed = true;
    }
    if (!self) return false;
    if (!activity) activity = Forms::find(formName);
    if (!activity || !activity->isLoaded()) failed = true;
    if (failed) {
        if (activity && activity->isLoaded()) {
            activity->Hide();
            try {
                activity->Unload(1);
            } catch (...) {
            }
        }
        diag::ActivityDeclined(formName, t.reasonText ? UI(t.reasonText) : QByteArray("its load failed"));
        if (!self) return false;
        if (t.reasonText) markTileNote(tile, UI(t.reasonText));
        else setMousePointer(0);
        if (!Visible()) Show();
        return false;
    }
    Hide();
    if (!t.showsItself || !activity->Visible()) activity->Show();
    diag::ActivityLaunched(formName, Name());
    return true;
}

void frmExampPupStart::directLaunch() {
    try {
        const fronts::DirectDecision d =
            DecideMixGapDirectLaunch(DirectActivityCode, [this](int i) { return tileOffered(i); });
        switch (d.action) {
        case fronts::DirectAction::ShowFront:
            Show();
            return;
        case fronts::DirectAction::UnloadFront:
            CloseDeclinedFront(this, MixGapTiles()[size_t(d.tile)].reasonText);
            return;
        case fronts::DirectAction::Launch: {
            QPointer<frmExampPupStart> self(this);
            const bool onScreen = LaunchActivity(d.tile);
            // A declining activity leaves the page shown with its note.
            if (self && isLoaded() && !onScreen) Show();
            return;
        }
        }
    } catch (...) {
        if (isLoaded()) Show();
    }
}

// --- buttons --------------------------------------------------------------------------

void frmExampPupStart::Command1_Click() { Unload(1); }

void frmExampPupStart::Command2_Click() {
    if (Command2->Caption() == "+") {
        Text1->setHeight(Command1->Top() - 180 * LayoutScale - Text1->Top());
        Command2->setCaption("-");
    } else {
        Text1->setHeight(TextDesignHeight * LayoutScale);
        Command2->setCaption("+");
    }
    Text1LeftBar->setHeight(Text1->Height());
    Text1->Tag = SetTagHeight(Text1->Tag, Text1->Height());
    Text1LeftBar->Tag = SetTagHeight(Text1LeftBar->Tag, Text1LeftBar->Height());
    Text1LeftBar->ZOrder(0);
    Text1->ZOrder(0);
    Command2->ZOrder(0);
}

void frmExampPupStart::Command4_Click() {
    const QString ws = QStringLiteral("frmMagWS");
    MediaPlayer1->Stop();
    if (!Forms::hasType(ws)) {
        ShowOwnMessageBox(this, FrontPage::NotAvailableYetNote, LabelText(275), "Okay");
        return;
    }
    Hide();
    WorksheetAudience = "pupil";
    Form* f = Forms::get(ws);
    if (f && f->isLoaded()) f->Show();
    else Show();
}

void frmExampPupStart::StopMedia() { MediaPlayer1->Stop(); }

// --- activation, closing -----------------------------------------------------------

void frmExampPupStart::Form_Activate() {
    if (!loadDone_ || WindowState() == 1) return;
    setMousePointer(0);
    if (FullScreen == 1) {
        if (Width() < Screen::Width() || Height() < Screen::Height()) {
            Move(0, -60, Screen::Width(), Screen::Height());
            RelayoutForm();
        }
    } else {
        RestoreWindowPlacement(this, DesignWidth, DesignHeight);
        RelayoutForm();
    }
}

void frmExampPupStart::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box is Return; nothing else to ask.
    (void)cancel;
    (void)unloadMode;
    MediaPlayer1->Stop();
}

void frmExampPupStart::Form_Unload(int& cancel) {
    (void)cancel;
    ClearMixGapModel();
    if (IsSpecialEdition()) {
        OpenedFileName.clear();
        if (Form* page = Forms::get(QStringLiteral("frmSpecialFront"))) {
            if (page->isLoaded()) page->Show();
        }
        return;
    }
    // The ordinary player has nothing to go back to: with no other window
    // left the program ends.
    if (!OtherWindowShown(this)) EndProgram(0);
}
