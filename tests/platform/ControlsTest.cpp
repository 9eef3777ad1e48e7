/*
 * Exercises the individual control kinds on a form. It covers graphical controls stacking below
 * windowed ones, visibility flags, code-page text, option groups, and list, combo and scroll
 * values along with the Click and Change events their setters fire. It also covers menus, pictures
 * read from files, deferred drawing of stretched drawings, shape painting, mouse positions in
 * twips and grey disabled text. Each test gets a fresh Form from init and cleanup resets it, so
 * controls made with new in one test never reach the next. Helpers in the anonymous namespace give
 * a widget's stacking position and a control whose widget lives in storage the caller holds.
 */
#include <algorithm>
#include "common/TestRegistry.h"
#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/ControlArray.h"
#include "platform/CommandButton.h"
#include "platform/FileListBox.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/Menu.h"
#include "platform/OptionButton.h"
#include "platform/Picture.h"
#include "platform/PictureBox.h"
#include "platform/PictureCache.h"
#include "platform/ScrollBar.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Twips.h"
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSvgRenderer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstddef>
#include <memory>
#include <new>

namespace {
// A widget in a block the test holds: deleting it (as its container does)
// frees nothing, so a later widget can be made at the same address.
struct KeptBlockWidget : QWidget {
    using QWidget::QWidget;
    // Placement form only: the widget is built in the block passed in, which the test owns.
    static void* operator new(std::size_t, void* where) { return where; }
    // A no-op delete, so when the container deletes the widget the block stays usable for a later
    // object.
    static void operator delete(void*) {}
    static void operator delete(void*, void*) {}
};

class KeptBlockControl : public Control {
public:
    // Uses kind Image and index -1, builds its widget inside block as a child of Control's
    // parentWidget(), then attaches it.
    KeptBlockControl(Form* form, void* block) : Control(form, ControlKind::Image, QStringLiteral("Kept"), -1) {
        attachWidget(new (block) KeptBlockWidget(parentWidget()));
    }
};

// Qt keeps a parent's children in stacking order, bottom first, so a larger index is nearer the
// front; the result is -1 if w is not among them.
int stackPos(QWidget* w) {
    return int(w->parentWidget()->children().indexOf(w));
}
}

// The behaviour of the individual kinds that forms rely on.
class ControlsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Form> form;
private slots:
    // Each test function gets a new form, so controls from earlier tests never share its stack or
    // its option groups.
    void init() { form.reset(new Form("frmControls")); }
    void cleanup() { form.reset(); }

    // Labels and images are graphical, while the picture box and button are windowed; ZOrder(0)
    // brings a control to the front and ZOrder(1) sends it back, but only within its own layer.
    void graphicalControlsStayBelowWindowedOnes() {
        auto* pic = new PictureBox(form.get(), "Picture1");
        auto* label = new Label(form.get(), "Label1");
        auto* image = new Image(form.get(), "Image1");
        auto* button = new CommandButton(form.get(), "Command1");
        // created after the picture box, the label still lies below it
        QVERIFY(stackPos(label->widget()) < stackPos(pic->widget()));
        label->ZOrder(0);
        // Even when brought to the front, the label stays under the windowed picture box, yet lies
        // above the image made before it.
        QVERIFY(stackPos(label->widget()) < stackPos(pic->widget()));
        QVERIFY(stackPos(label->widget()) > stackPos(image->widget()));
        image->ZOrder(0);
        QVERIFY(stackPos(image->widget()) > stackPos(label->widget()));
        image->ZOrder(1);
        QVERIFY(stackPos(image->widget()) < stackPos(label->widget()));
        // windowed controls order among themselves
        pic->ZOrder(0);
        QVERIFY(stackPos(pic->widget()) > stackPos(button->widget()));
        pic->ZOrder(1);
        QVERIFY(stackPos(pic->widget()) < stackPos(button->widget()));
        QVERIFY(stackPos(pic->widget()) > stackPos(label->widget()));
    }

    // Creating, restacking, moving into a container and deleting controls
    // in any order keeps each container's stack as the model says: the
    // graphical layer under the windowed one, each in the order of the
    // moves to its front or back.
    void stackingFollowsTheModel_data() {
        // Six fixed seeds give six reproducible runs of 80 random steps.
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u})
            QTest::newRow(QByteArray::number(seed).constData()) << seed;
    }
    void stackingFollowsTheModel() {
        QFETCH(unsigned, seed);
        unsigned state = seed;
        // A linear congruential generator: the same seed gives the same sequence, so a failing row
        // replays exactly; the result lies in [0, n) and n is never zero here.
        auto next = [&state](unsigned n) {
            state = state * 1103515245u + 12345u;
            return (state >> 16) % n;
        };
        auto* box = new PictureBox(form.get(), "Holder");
        // Per parent widget: the graphical layer and the windowed one, bottom up.
        QMap<QWidget*, QPair<QList<Control*>, QList<Control*>>> model;
        // Returns, by reference, the model list the control belongs to, keyed by its widget's
        // current parent, so callers must reparent before appending.
        auto layerOf = [&](Control* c) -> QList<Control*>& {
            auto& m = model[c->widget()->parentWidget()];
            return c->isGraphical() ? m.first : m.second;
        };
        // Removes c from every parent's lists before a move or destroy, so no stale entry stays
        // under the old parent.
        auto forget = [&](Control* c) {
            for (auto& m : model) {
                m.first.removeAll(c);
                m.second.removeAll(c);
            }
        };
        // The windowed holder box sits in the form's client widget before any random step.
        model[box->widget()->parentWidget()].second << box;
        QList<Control*> made;
        for (int step = 0; step < 80; ++step) {
            const unsigned op = next(5);
            // Controls are created until at least three exist, so the other operations, and
            // next(made.size()), always have a target; after that each of the five operations is
            // picked about one time in five.
            if (op == 0 || made.size() < 3) {
                Control* c = nullptr;
                const QString name = QStringLiteral("C%1").arg(step);
                // Two graphical kinds and two windowed kinds, so both layers fill.
                switch (next(4)) {
                case 0: c = new Label(form.get(), name); break;
                case 1: c = new Image(form.get(), name); break;
                case 2: c = new CommandButton(form.get(), name); break;
                default: c = new TextBox(form.get(), name); break;
                }
                made << c;
                layerOf(c) << c;
            } else if (op == 1 || op == 2) {
                Control* c = made[qsizetype(next(unsigned(made.size())))];
                const bool front = op == 1;
                // ZOrder(0) puts c at the top of its layer, which the model mirrors by appending;
                // ZOrder(1) puts it at the bottom, mirrored by prepending.
                c->ZOrder(front ? 0 : 1);
                QList<Control*>& layer = layerOf(c);
                layer.removeAll(c);
                if (front) layer.append(c);
                else layer.prepend(c);
            } else if (op == 3) {
                Control* c = made[qsizetype(next(unsigned(made.size())))];
                forget(c);
                // Moves c into the box, or with null back to the form; the model appends it under
                // the new parent, so a moved control is expected frontmost in its layer.
                c->setContainer(next(2) ? box : nullptr);
                layerOf(c) << c;
            } else {
                // takeAt drops c from the candidates so it is never picked again after
                // destroyControl.
                Control* c = made.takeAt(qsizetype(next(unsigned(made.size()))));
                forget(c);
                form->destroyControl(c);
            }
            // After every step each parent in the model is checked: its children that are a
            // control's own widget, in child order, must equal the graphical layer followed by the
            // windowed one.
            for (auto it = model.begin(); it != model.end(); ++it) {
                QList<Control*> seen;
                for (QObject* o : it.key()->children()) {
                    Control* c = o->isWidgetType() ? Control::fromWidget(static_cast<QWidget*>(o)) : nullptr;
                    // A child only counts when it is the widget of the control fromWidget returns;
                    // any other child is skipped.
                    if (c && c->widget() == o) seen << c;
                }
                const QList<Control*> want = it.value().first + it.value().second;
                // Element by element: Qt 6.4's list equality hands memcmp the
                // null data of two empty lists, which the sanitizers reject.
                QVERIFY2(std::equal(seen.cbegin(), seen.cend(), want.cbegin(), want.cend()),
                         qPrintable(QStringLiteral("step %1").arg(step)));
            }
        }
    }

    // Visible() returns the flag as set, while the widget's isVisible() also depends on the form
    // being shown.
    void visibleIsTheFlagAsSet() {
        auto* l = new Label(form.get(), "Label1");
        auto* t = new TextBox(form.get(), "Text1");
        t->setVisible(false);
        // the form is hidden: the flags still tell what was set
        QVERIFY(l->Visible());
        QVERIFY(!t->Visible());
        QVERIFY(!l->widget()->isVisible());
        form->Show();
        QVERIFY(l->widget()->isVisible());
        QVERIFY(!t->widget()->isVisible());
        // Hiding the form leaves the label's flag set.
        form->Hide();
        QVERIFY(l->Visible());
    }

    // The tip's bytes pass through the code page chosen by the label's FontCharset before reaching
    // the widget, which holds the decoded Unicode text.
    void toolTipsThroughTheCodePage() {
        auto* l = new Label(form.get(), "Label1");
        l->setFontCharset(238);
        l->setToolTipText("Pomoc \xB3");
        QCOMPARE(l->widget()->toolTip(), QString::fromUtf8("Pomoc \u0142"));
    }

    // a and b share the form as container and so form one group; c, inside the picture box, forms
    // a group of its own.
    void optionButtonsExcludeEachOtherAndClick() {
        auto* a = new OptionButton(form.get(), "Option1", 0);
        auto* b = new OptionButton(form.get(), "Option1", 1);
        auto* pic = new PictureBox(form.get(), "Picture1");
        auto* c = new OptionButton(form.get(), "Option2");
        c->setContainer(pic);
        int clicksA = 0, clicksB = 0;
        a->Click = [&] { ++clicksA; };
        b->Click = [&] { ++clicksB; };
        // Each setValue(true) that selects a button fires its Click, so after a and b are set each
        // has counted one.
        a->setValue(true);
        c->setValue(true);
        QVERIFY(a->Value());
        QVERIFY(c->Value());      // another container, another group
        b->setValue(true);
        QVERIFY(!a->Value());
        QVERIFY(b->Value());
        QCOMPARE(clicksA, 1);
        QCOMPARE(clicksB, 1);
        // Clearing b leaves no button of the group selected, since a was already cleared.
        b->setValue(false);
        QVERIFY(!b->Value());
        form->Show();
        // A real click near the left edge at mid-height selects a again and fires a second Click.
        QTest::mouseClick(a->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(6, a->widget()->height() / 2));
        QVERIFY(a->Value());
        QCOMPARE(clicksA, 2);
    }

    // Value 2 is accepted as a third state; Click fires on each change (three here) and not when
    // the value set equals the one held.
    void checkBoxValues() {
        auto* cb = new CheckBox(form.get(), "Check1");
        int clicks = 0;
        cb->Click = [&] { ++clicks; };
        cb->setValue(1);
        QCOMPARE(cb->Value(), 1);
        cb->setValue(2);
        QCOMPARE(cb->Value(), 2);
        cb->setValue(0);
        QCOMPARE(cb->Value(), 0);
        QCOMPARE(clicks, 3);
        cb->setValue(0);
        QCOMPARE(clicks, 3);
    }

    void listBoxItems() {
        auto* lb = new ListBox(form.get(), "List1");
        int clicks = 0;
        lb->Click = [&] { ++clicks; };
        // Sorting is on before the items go in, so each AddItem inserts in order.
        lb->setSorted(true);
        lb->AddItem("pear");
        lb->AddItem("Apple");
        lb->AddItem("banana");
        QCOMPARE(lb->ListCount(), 3);
        QCOMPARE(lb->List(0), QByteArray("Apple"));
        QCOMPARE(lb->List(2), QByteArray("pear"));
        // NewIndex is where the last added item landed: banana went between Apple and pear, at 1.
        QCOMPARE(lb->NewIndex(), 1);
        // An index past the end gives an empty array.
        QCOMPARE(lb->List(5), QByteArray());
        QCOMPARE(lb->ListIndex(), -1);
        QCOMPARE(clicks, 0);           // adding does not click
        lb->setItemData(1, 42);
        // Setting ListIndex from code fires Click, which AddItem did not.
        lb->setListIndex(1);
        QCOMPARE(clicks, 1);
        QCOMPARE(lb->ListIndex(), 1);
        QCOMPARE(lb->Text(), QByteArray("banana"));
        QCOMPARE(lb->ItemData(1), 42L);
        QVERIFY(lb->Selected(1));
        // Removing index 0 moves banana down to 0.
        lb->RemoveItem(0);
        QCOMPARE(lb->List(0), QByteArray("banana"));
        lb->Clear();
        QCOMPARE(lb->ListCount(), 0);
        // Clear also resets the selection to -1.
        QCOMPARE(lb->ListIndex(), -1);
        lb->setFontCharset(238);
        // With FontCharset 238 the item's bytes are decoded through that code page for the list
        // widget, as for the tool tip above.
        lb->AddItem("\xA3\xF3\x64\xBF");
        QCOMPARE(lb->listWidget()->item(0)->text(), QString::fromUtf8("\u0141\u00F3d\u017C"));
    }

    void comboBoxItems() {
        auto* cb = new ComboBox(form.get(), "Combo1");
        // No entry is selected after adding until ListIndex is set.
        cb->setStyle(2);
        cb->AddItem("one");
        cb->AddItem("two");
        QCOMPARE(cb->ListIndex(), -1);
        int clicks = 0;
        cb->Click = [&] { ++clicks; };
        // setListIndex fires Click once, and both the control's Text and the Qt combo's current
        // text become the chosen item.
        cb->setListIndex(1);
        QCOMPARE(clicks, 1);
        QCOMPARE(cb->Text(), QByteArray("two"));
        QCOMPARE(cb->comboWidget()->currentText(), QString("two"));
    }

    void scrollBarRangeAndChange() {
        auto* sb = new VScrollBar(form.get(), "VScroll1");
        int changes = 0;
        sb->Change = [&] { ++changes; };
        sb->setMin(0);
        sb->setMax(10);
        sb->setValue(4);
        QCOMPARE(changes, 1);
        // A value past Max is clamped: 40 becomes 10.
        sb->setValue(40);
        QCOMPARE(sb->Value(), 10);
        sb->setMin(20);       // Min above Max is allowed (inverted bar)
        QCOMPARE(sb->Value(), 10);
        // With Min 20 and Max 10 the bar is inverted; 15 lies between them and is kept.
        sb->setValue(15);
        QCOMPARE(sb->Value(), 15);
    }

    void menuBarTakesFromTheClientArea() {
        // The form is sized first, so ScaleHeight is measured on a known client area before any
        // menu exists.
        form->Move(0, 0, 9000, 6000);
        const double before = form->ScaleHeight();
        auto* top = new Menu(form.get(), "mnuFile");
        top->setCaption("&File");
        auto* open = new Menu(top, "mnuOpen");
        open->setCaption("&Open");
        int opens = 0;
        open->Click = [&] { ++opens; };
        // Adding a top-level menu brings in the menu bar, which takes Form::MenuBarHeight from the
        // client height.
        QCOMPARE(form->ScaleHeight(), before - Form::MenuBarHeight);
        // Triggering the entry's QAction runs its Click handler.
        open->action()->trigger();
        QCOMPARE(opens, 1);
        // a run-time member of an array of entries sits beside its model
        ControlArray<Menu> recent;
        recent.add(new Menu(top, "mnuRecent", 0));
        // The loaded entry copies member 0, so it has the same parent menu, and its action's
        // parent is top's submenu widget.
        Menu* more = recent.Load(1);
        QCOMPARE(more->parentMenu(), top);
        QCOMPARE(qobject_cast<QWidget*>(more->action()->parent()), top->subMenu());
        // With its only top-level entry hidden, the bar takes no height and the client area
        // regains it.
        top->setVisible(false);
        QCOMPARE(form->ScaleHeight(), before);
    }

    // A 40 x 30 red drawing in dir; empty when it could not be written.
    static QString writeRedDrawing(const QTemporaryDir& dir) {
        const QString svg = dir.filePath("p.svg");
        QFile f(svg);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'><rect width='40' height='30' fill='red'/></svg>");
        return svg;
    }

    void picturesFromFiles() {
        QTemporaryDir dir;
        const QString svg = writeRedDrawing(dir);
        QVERIFY(!svg.isEmpty());
        QPixmap bmp(12, 8);
        bmp.fill(Qt::blue);
        QVERIFY(bmp.save(dir.filePath("p.bmp")));
        // a picture with the wrong extension is read by its content
        QVERIFY(bmp.save(dir.filePath("wrong.gif"), "PNG"));
        auto* img = new Image(form.get(), "Image1");
        // The 40 x 30 drawing sizes the image at 15 twips per pixel: 600 x 450.
        QVERIFY(img->setPictureFile(svg));
        QCOMPARE(img->Width(), 600.0);
        QCOMPARE(img->Height(), 450.0);
        QVERIFY(img->setPictureFile(dir.filePath("p.bmp")));
        // The bitmap is 12 pixels wide, giving 180 twips.
        QCOMPARE(img->Width(), 180.0);
        bool ok = false;
        // LoadPicture reads the content, returns 12 x 8 and sets ok, though the file name ends in
        // gif.
        QCOMPARE(LoadPicture(dir.filePath("wrong.gif"), &ok).size(), QSize(12, 8));
        QVERIFY(ok);
        // A missing file makes setPictureFile return false and keeps the earlier picture's size.
        QVERIFY(!img->setPictureFile(dir.filePath("missing.png")));
        QCOMPARE(img->Width(), 180.0);      // unchanged
        img->setStretch(true);
        // Once stretched, Move sets the size freely instead of the picture fixing it.
        img->Move(0, 0, 1500, 1500);
        QCOMPARE(img->Width(), 1500.0);
        // An empty path reports success through ok.
        LoadPicture("", &ok);
        QVERIFY(ok);
    }

    // A drawing set as the file of a stretched image is drawn at the size it
    // is shown, once per size: images of one file at one size share it.
    void stretchedDrawingFileDrawnAtShownSize() {
        QTemporaryDir dir;
        const QString svg = writeRedDrawing(dir);
        QVERIFY(!svg.isEmpty());
        auto* a = new Image(form.get(), "Image1", 0);
        auto* b = new Image(form.get(), "Image1", 1);
        auto* c = new Image(form.get(), "Image1", 2);
        // The cache count is taken before the files are set, so it shows whether setting a file or
        // moving draws anything.
        const int cached = CachedPictureCount();
        for (Image* img : {a, b, c}) {
            img->setStretch(true);
            // 375 twips is 25 pixels, the size the drawing is to be drawn at.
            img->Move(0, 0, 375, 375);
            QVERIFY(img->setPictureFile(svg));
            QCOMPARE(img->pictureFile(), svg);
        }
        c->Move(0, 0, 750, 600);
        QCOMPARE(CachedPictureCount(), cached);   // nothing drawn before it is needed
        // Picture() draws on demand: 375 x 375 twips gives 25 x 25 pixels.
        QCOMPARE(a->Picture().size(), QSize(25, 25));
        // b has the same file and size, so it gets a's drawing from the cache, with the same cache
        // key.
        QCOMPARE(b->Picture().cacheKey(), a->Picture().cacheKey());
        // 750 x 600 twips draws at 50 x 40 pixels, as a separate cache entry.
        QCOMPARE(c->Picture().size(), QSize(50, 40));
        QVERIFY(c->Picture().cacheKey() != a->Picture().cacheKey());
        // Pixel 12,12 lies inside the red rectangle that fills the whole drawing.
        QCOMPARE(a->Picture().toImage().pixelColor(12, 12), QColor(Qt::red));
        QVERIFY(!a->setPictureFile(dir.filePath("missing.svg")));
        // No longer stretched: the drawing at its own size.
        c->setStretch(false);
        // Unstretched, the picture is the drawing's own 40 x 30 pixels and the width follows it:
        // 600 twips, down from 750, while the file is kept.
        QCOMPARE(c->Picture().size(), QSize(40, 30));
        QCOMPARE(c->Width(), 600.0);
        QCOMPARE(c->pictureFile(), svg);
    }

    // The paint of a form draws the stretched drawings of all its shown
    // images first, together (each file and size once), so that the images
    // then paint what is drawn; the pixels are those of each drawn alone.
    void shownDrawingsDrawnTogetherBeforeThePaint() {
        QTemporaryDir dir;
        const QString circle = dir.filePath("circle.svg"), bars = dir.filePath("bars.svg");
        for (const auto& [path, body] : {std::pair{circle, "<circle cx='20' cy='15' r='12' fill='navy'/>"},
                                         std::pair{bars, "<rect x='3' width='9' height='30' fill='teal'/>"}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>") + body + "</svg>");
        }
        form->Move(0, 0, 9000, 7000);
        // file refers to circle or bars, which outlive the loop.
        struct Shown { const QString& file; double w, h; bool visible; };
        std::vector<Image*> images;
        // Images 0 and 1 share a file and size, 2 uses the same file at another size, 3 uses
        // another file, and 4 is hidden: four shown, three distinct drawings.
        for (const Shown& s : {Shown{circle, 375, 375, true}, Shown{circle, 375, 375, true},
                               Shown{circle, 750, 600, true}, Shown{bars, 600, 450, true},
                               Shown{bars, 300, 300, false}}) {
            auto* img = new Image(form.get(), "Image1", int(images.size()));
            img->setStretch(true);
            img->Move(0, 0, s.w, s.h);
            QVERIFY(img->setPictureFile(s.file));
            img->setVisible(s.visible);
            images.push_back(img);
        }
        // When the first image paints, every shown one is drawn already.
        struct Probe : QObject {
            std::vector<Image*>* images = nullptr;
            int paints = 0, drawnAtFirst = -1;
            bool eventFilter(QObject*, QEvent* e) override {
                // Only the first paint is measured; a still-valid pendingPictureSize() means that
                // picture is not drawn yet, so drawnAtFirst counts the drawn ones.
                if (e->type() == QEvent::Paint && paints++ == 0) {
                    drawnAtFirst = 0;
                    for (Image* i : *images) drawnAtFirst += i->pendingPictureSize().isValid() ? 0 : 1;
                }
                // Returning false lets the paint go on to the widget.
                return false;
            }
        } probe;
        probe.images = &images;
        // The filter sits on image 0's widget, so the count is taken when the first image paints.
        images[0]->widget()->installEventFilter(&probe);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Paints arrive from the event loop after the window is exposed, so the test waits for
        // one.
        QTRY_VERIFY(probe.paints > 0);
        QCOMPARE(probe.drawnAtFirst, 4);
        QVERIFY(images[4]->pendingPictureSize().isValid());   // hidden: not drawn
        QCOMPARE(images[1]->Picture().cacheKey(), images[0]->Picture().cacheKey());
        for (int i : {0, 2, 3}) {
            Image* img = images[size_t(i)];
            const QSize px = img->Picture().size();
            // Each drawing matches its image in pixels; for example, 750 x 600 twips gives 50 x
            // 40.
            QCOMPARE(px, QSize(twipsToPx(img->Width()), twipsToPx(img->Height())));
            QImage alone(px, QImage::Format_ARGB32_Premultiplied);
            alone.fill(Qt::transparent);
            QPainter p(&alone);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // The reference draws the same file alone into a transparent image with the same
            // render hints, so drawing together must give identical pixels.
            QSvgRenderer(img->pictureFile()).render(&p, QRectF(QPointF(0, 0), QSizeF(px)));
            p.end();
            QCOMPARE(img->Picture().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), alone);
        }
        // Nothing is left to draw: the next call draws nothing.
        QCOMPARE(form->prepareShownPictures(), 0);
    }

    void fileListMatchesPatternsIgnoringCase() {
        QTemporaryDir dir;
        // c.txt checks that another extension is left out, and d.qdl3 that *.qdl does not match a
        // longer extension.
        for (const char* n : {"a.qdl", "B.QDP", "c.txt", "d.qdl3"}) {
            QFile f(dir.filePath(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        auto* fl = new FileListBox(form.get(), "File1");
        // Patterns are separated by semicolons and matched whatever the case, so B.QDP is listed,
        // after a.qdl.
        fl->setPattern("*.qdl;*.qdp");
        fl->setPath(dir.path());
        QCOMPARE(fl->ListCount(), 2);
        QCOMPARE(fl->List(0), QByteArray("a.qdl"));
        QCOMPARE(fl->List(1), QByteArray("B.QDP"));
        fl->setListIndex(1);
        // FileName gives the selected item as a QString.
        QCOMPARE(fl->FileName(), QString("B.QDP"));
    }

    void shapesAndLinesLetTheMouseThrough() {
        auto* s = new Shape(form.get(), "Shape1");
        // Qt passes mouse events through widgets with this attribute to what lies below; a label
        // keeps them.
        QVERIFY(s->widget()->testAttribute(Qt::WA_TransparentForMouseEvents));
        auto* l = new Label(form.get(), "Label1");
        QVERIFY(!l->widget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    // A filled rectangle paints its whole box: without a border the fill
    // reaches the last column and row (bands that span a form rely on it);
    // with one, the border lies on the box's edge and the fill inside it.
    void filledRectanglePaintsItsWholeBox_data() {
        QTest::addColumn<int>("fillStyle");
        QTest::addColumn<int>("backStyle");
        QTest::addColumn<int>("borderStyle");
        QTest::addColumn<int>("borderWidth");
        QTest::addColumn<QColor>("inside");
        QTest::addColumn<QColor>("edge");
        const QColor fill(10, 120, 200), back(230, 200, 40), border(200, 30, 30);
        // Without a border the edge colour equals the inside colour, so the whole box must be one
        // colour; in the second row, fillStyle 1 with backStyle 1 shows the back colour across the
        // box.
        QTest::newRow("solid fill, no border") << 0 << 0 << 0 << 1 << fill << fill;
        QTest::newRow("opaque back, no border") << 1 << 1 << 0 << 1 << back << back;
        QTest::newRow("fill over back, no border") << 0 << 1 << 0 << 1 << fill << fill;
        QTest::newRow("solid fill, 1 px border") << 0 << 0 << 1 << 1 << fill << border;
        QTest::newRow("solid fill, 3 px border") << 0 << 0 << 1 << 3 << fill << border;
    }
    void filledRectanglePaintsItsWholeBox() {
        QFETCH(int, fillStyle);
        QFETCH(int, backStyle);
        QFETCH(int, borderStyle);
        QFETCH(int, borderWidth);
        QFETCH(QColor, inside);
        QFETCH(QColor, edge);
        form->setBackColor(QColor(255, 255, 255));
        auto* s = new Shape(form.get(), "Shape1");
        s->setShape(0);
        s->setFillStyle(fillStyle);
        s->setFillColor(QColor(10, 120, 200));
        s->setBackStyle(backStyle);
        s->setBackColor(QColor(230, 200, 40));
        s->setBorderStyle(borderStyle);
        s->setBorderColor(QColor(200, 30, 30));
        s->setBorderWidth(borderWidth);
        // 1500 x 600 twips is 100 x 40 pixels at 15 twips per pixel.
        s->Move(150, 150, 1500, 600);
        form->Show();
        // Taken from the form as it shows the box: the shape's own grab
        // would start from its back colour and hide a back painted short.
        QWidget* under = s->widget()->parentWidget();
        QVERIFY(under);
        const QImage img = under->grab(s->widget()->geometry()).toImage();
        QCOMPARE(img.size(), QSize(100, 40));
        // bw is 0 without a border, so the inside check then covers every pixel; with a 3 px
        // border it starts at column and row 3.
        const int w = img.width(), h = img.height(), bw = borderStyle ? borderWidth : 0;
        // The top and bottom rows must be the edge colour over the full width, including the last
        // column.
        for (int x = 0; x < w; ++x)
            for (int y : {0, h - 1})
                QVERIFY2(img.pixelColor(x, y) == edge, qPrintable(QStringLiteral("edge at %1,%2").arg(x).arg(y)));
        for (int y = 0; y < h; ++y)
            for (int x : {0, w - 1})
                QVERIFY2(img.pixelColor(x, y) == edge, qPrintable(QStringLiteral("edge at %1,%2").arg(x).arg(y)));
        // The inside check stops bw pixels short of each side; only the outermost ring is tested
        // as edge.
        for (int x = bw; x < w - bw; ++x)
            for (int y = bw; y < h - bw; ++y)
                QVERIFY2(img.pixelColor(x, y) == inside, qPrintable(QStringLiteral("inside at %1,%2").arg(x).arg(y)));
    }

    // A widget that went with its container leaves its entry behind; a
    // widget made later at the same address is still no control's.
    void aWidgetGoneWithItsContainerIsNotTakenForALaterOne() {
        // Stack storage for the kept widget, reused below for a plain QWidget.
        alignas(KeptBlockWidget) unsigned char block[sizeof(KeptBlockWidget)];
        auto* box = new PictureBox(form.get(), "Picture1");
        auto* kept = new KeptBlockControl(form.get(), block);
        // Inside the box, the kept widget is deleted along with it, and the no-op delete leaves
        // the block intact.
        kept->setContainer(box);
        // While the widget lives, the lookup maps it to its control.
        QCOMPARE(Control::fromWidget(kept->widget()), kept);
        form->destroyControl(box);
        // After its container goes, the control holds a null widget.
        QVERIFY(!kept->widget());
        // Global placement new builds a plain QWidget in the same block, so its address equals the
        // gone widget's.
        QWidget* later = ::new (static_cast<void*>(block)) QWidget(form->clientWidget());
        QCOMPARE(static_cast<void*>(later), static_cast<void*>(block));
        const Control* owner = Control::fromWidget(later);
        // The widget is destroyed before the comparison, so a failing check that returns early
        // leaves no live widget in the block.
        later->~QWidget();
        QCOMPARE(owner, nullptr);
    }

    void labelClickAndMouseDownInTwips() {
        auto* l = new Label(form.get(), "Label1");
        l->Move(300, 300, 1500, 600);
        form->Show();
        int clicks = 0;
        double mx = -1, my = -1;
        int button = 0;
        l->Click = [&] { ++clicks; };
        l->MouseDown = [&](int b, int, double x, double y) { button = b; mx = x; my = y; };
        // Point 7,9 in pixels, relative to the label, becomes 105,135 twips at 15 twips per pixel.
        QTest::mouseClick(l->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(7, 9));
        QCOMPARE(clicks, 1);
        // The left button is reported as 1.
        QCOMPARE(button, 1);
        QCOMPARE(mx, 105.0);
        QCOMPARE(my, 135.0);
        // A right click gives button 2 in MouseDown but no Click.
        QTest::mouseClick(l->widget(), Qt::RightButton, Qt::NoModifier, QPoint(7, 9));
        QCOMPARE(clicks, 1);
        QCOMPARE(button, 2);
    }

    void graphicalButtonPaintsBackColorAndPicture() {
        auto* b = new CommandButton(form.get(), "Command1");
        // 1500 x 900 twips is 100 x 60 pixels, so 50,30 is the centre where the 16 x 16 picture
        // sits, while 10,10 lies outside it.
        b->Move(0, 0, 1500, 900);
        // With Style 1 the button paints BackColor and Picture.
        b->setStyle(1);
        b->setBackColor(QColor(0, 200, 0));
        QPixmap pm(16, 16);
        pm.fill(QColor(200, 0, 0));
        b->setPicture(pm);
        form->Show();
        const QImage img = b->widget()->grab().toImage();
        QCOMPARE(img.pixelColor(50, 30), QColor(200, 0, 0));   // picture in the middle
        QCOMPARE(img.pixelColor(10, 10), QColor(0, 200, 0));
        // a standard button ignores BackColor
        b->setStyle(0);
        // Back at Style 0, the corner is no longer the green BackColor.
        QVERIFY(b->widget()->grab().toImage().pixelColor(10, 10) != QColor(0, 200, 0));
    }

    // A disabled control shows its caption in grey, whatever ForeColor it was
    // given; enabled, the caption takes ForeColor.
    void disabledControlsShowGreyText_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("command button") << "button";
        QTest::newRow("graphical command button") << "graphical";
        QTest::newRow("check box") << "check";
        QTest::newRow("option button") << "option";
        QTest::newRow("text box") << "text";
        QTest::newRow("label") << "label";
    }
    void disabledControlsShowGreyText() {
        QFETCH(QString, kind);
        const QByteArray caption = "WWW MMM";
        Control* c = nullptr;
        if (kind == "button" || kind == "graphical") {
            auto* b = new CommandButton(form.get(), "Command1");
            b->setCaption(caption);
            if (kind == "graphical") b->setStyle(1);
            c = b;
        } else if (kind == "check") {
            auto* b = new CheckBox(form.get(), "Check1");
            b->setCaption(caption);
            c = b;
        } else if (kind == "option") {
            auto* b = new OptionButton(form.get(), "Option1");
            b->setCaption(caption);
            c = b;
        } else if (kind == "text") {
            auto* t = new TextBox(form.get(), "Text1");
            t->setText(caption);
            c = t;
        } else {
            auto* l = new Label(form.get(), "Label1");
            l->setCaption(caption);
            c = l;
        }
        // Large bold text in strong red gives enough caption pixels to count.
        c->Move(0, 0, 2400, 600);
        c->setFontSize(14);
        c->setFontBold(true);
        c->setForeColor(QColor(255, 0, 0));
        form->Show();
        // pixels of the caption in ForeColor (strong red), counted on a grab
        auto redPixels = [c] {
            const QImage img = c->widget()->grab().toImage();
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor p = img.pixelColor(x, y);
                    if (p.red() > 180 && p.green() < 90 && p.blue() < 90) ++n;
                }
            return n;
        };
        QVERIFY2(redPixels() > 10, "enabled, the caption is in ForeColor");
        c->setEnabled(false);
        // Once disabled, no pixel is red, so the caption is no longer drawn in ForeColor.
        QCOMPARE(redPixels(), 0);
        c->setEnabled(true);
        // Enabling again brings back ForeColor.
        QVERIFY(redPixels() > 10);
    }
};
QL_REGISTER_TEST(ControlsTest)
#include "ControlsTest.moc"
