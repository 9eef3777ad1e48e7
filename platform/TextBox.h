#pragma once
// An edit field. Text is single-byte; what the user types is converted to the
// code page of FontCharset (characters outside it become '?'). KeyPress sees
// the typed character as its code page number and may change or swallow it.
// A multi-line box keeps line ends as CR LF in Text.
#include "platform/Control.h"
#include <utility>
#include <vector>

class QLineEdit;
class QPlainTextEdit;

class TextBox : public Control {
    Q_OBJECT
public:
    TextBox(Form* form, const QString& name, int index = -1);
    // A box that is multi-line from the start builds only its multi-line
    // editor (setMultiLine later builds the editor again).
    TextBox(Form* form, const QString& name, bool multiLine);

    QByteArray Text() const { return text_; }
    void setText(const QByteArray& t);
    // Positions count single-byte characters of Text (CR LF counts 2).
    int SelStart() const;
    void setSelStart(int s);
    int SelLength() const;
    void setSelLength(int n);
    QByteArray SelText() const;
    // The caret position a press at (x, y) twips inside the box gives.
    int CaretAt(double x, double y) const;
    void setSelText(const QByteArray& t);
    int MaxLength() const { return maxLength_; }    // 0 = no limit
    void setMaxLength(int n);
    // A locked multi-line box refuses typing but keeps a visible caret.
    bool Locked() const { return locked_; }
    void setLocked(bool l);
    // Chooses the kind of edit field; set it before the text.
    bool MultiLine() const { return multiLine_; }
    void setMultiLine(bool m);
    int ScrollBars() const { return scrollBars_; }  // 0 none, 1 horizontal, 2 vertical, 3 both
    void setScrollBars(int s);
    int Alignment() const { return alignment_; }    // 0 left, 1 right, 2 centre
    void setAlignment(int a);
    int BorderStyle() const { return borderStyle_; } // 0 none, 1 fixed single
    void setBorderStyle(int s);
    QByteArray PasswordChar() const { return passwordChar_; }
    void setPasswordChar(const QByteArray& c);
    bool HideSelection = true;

    QLineEdit* lineEdit() const { return line_; }
    QPlainTextEdit* plainEdit() const { return plain_; }

    void copyFrom(const Control& other) override;

protected:
    void applyColors() override;
    void fontChanged() override { showText(); }
    void insertTypedChar(int keyAscii) override;
    bool handleKeyPress(QKeyEvent* e) override;
    bool wantsReturnKey() const override { return multiLine_; }

private:
    void buildWidget();
    void showLockedCaret();
    void showText();
    void onEdited();
    QString displayText() const;
    // The longest text typing or pasting makes in the multi-line box.
    int mostTyped() const;
    // How many more characters typing, pasting or dropping adds to the text
    // the field holds now.
    qsizetype roomLeft() const;
    int toWidgetPos(int bytePos) const;
    int fromWidgetPos(int widgetPos) const;
    // The place in the text of a place in the multi-line field's text as the
    // user left it (line ends and breaks wherever they stand).
    static int placeInShown(const QString& shown, int widgetPos);
    // Words of the shown text too long for any line: (place, length).
    std::vector<std::pair<int, int>> overlongWords() const;
    QByteArray text_;
    int maxLength_ = 0;
    bool locked_ = false;
    bool multiLine_ = false;
    int scrollBars_ = 0;
    int alignment_ = 0;
    int borderStyle_ = 1;
    QByteArray passwordChar_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    bool settingText_ = false;
    bool trimming_ = false;
    std::pair<int, int> lastChange_{0, 0};   // of the multi-line field: place, characters added
    qsizetype shownBytes_ = 0;   // of Text, given to the edit field
};
