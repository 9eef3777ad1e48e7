#pragma once
// The player's front page. Its load sets the start values that readers and
// front pages rely on and decides what the user sees first: in a special
// edition the unit index (or the unit page of a one-unit index); in the
// ordinary player the file named on the command line, opened by the reader
// of its kind, and this page only when no file is opened.
#include "platform/CommandButton.h"
#include "platform/ControlArray.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "shell/Dispatch.h"
#include <QList>
#include <functional>

class frmQLPlayStart : public Form {
    Q_OBJECT
public:
    frmQLPlayStart();

    CommandButton* Command1 = nullptr;
    Image* Image4 = nullptr;
    Label *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label7 = nullptr,
          *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr;
    Label* Label8 = nullptr;

    QByteArray CommandLinePath;
    int ExitDeclined = 0;

    // Opens a path as the command line does (two passes, quotes). Returns
    // true when a file is open and its front page has taken over.
    bool DispatchPath(const QByteArray& path);
    // The exit question; true when the answer was Yes.
    bool ExitPlayer();

    // UI texts of the page that the tables gained for it.
    static constexpr int HintText = 936;
    static constexpr int AllKindsText = 937;
    static constexpr int AllFilesText = 938;
    // Builds the file dialog's filter list for a kind (None: all kinds).
    QString BrowseFilter(ActivityKind kind) const;

    // The reader that opens a file of a kind; replaced by tests.
    static std::function<int(ActivityKind, const QByteArray&)> OpenFileWithReader;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void placeWindow();
    void buildPicture();
    void dispatchCommandLine();
    // Reports a failure; false when the program ends on it.
    bool reportFailure(int number, const QByteArray& description, bool fromReader);
    void browse(ActivityKind kind);
    struct KindTile { Label* label; Label* caption; ActivityKind kind; int tip; int title; QColor colour; };
    QList<KindTile> tiles_;
    void placeKindCaption(const KindTile& t);
};
