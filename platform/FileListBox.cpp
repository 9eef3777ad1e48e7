/*
 * Keeps a list box filled with the names of the plain files in Path that match any of the
 * semicolon-separated wildcards in Pattern. A change of Path or Pattern, and a copy from another
 * file list, re-read the folder through Refresh. Refresh stores each name in the font's code page
 * and then calls rebuild to show the list. PathChange and PatternChange run after the refresh, and
 * only when the value really changed.
 */
#include "platform/FileListBox.h"
#include "platform/CodePage.h"
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>

FileListBox::FileListBox(Form* form, const QString& name, int index)
    : ListBox(form, ControlKind::FileListBox, name, index) {
    // The folder listing in Refresh already sorts the names by name, ignoring case, so the list
    // box's own sorting stays off.
    sorted_ = false;
    path_ = QDir::currentPath();
    Refresh();
}

void FileListBox::setPath(const QString& p) {
    // The same folder written differently, e.g. "a/./b" against "a/b", still refreshes the list
    // but raises no PathChange.
    const QString clean = QDir::cleanPath(p);
    const bool changed = clean != path_;
    path_ = clean;
    Refresh();
    if (changed && PathChange) PathChange();
}

void FileListBox::setPattern(const QString& p) {
    const bool changed = p != pattern_;
    pattern_ = p;
    Refresh();
    if (changed && PatternChange) PatternChange();
}

QString FileListBox::FileName() const {
    const int i = ListIndex();
    if (i < 0) return QString();
    return codepage::toUnicode(List(i), FontCharset());
}

void FileListBox::setFileName(const QString& n) {
    QFileInfo fi(n);
    QString name = n;
    // A name with a folder part, e.g. "docs/x.qdl", first moves Path to that folder made absolute
    // and then looks for "x.qdl" alone.
    if (n.contains(u'/') || n.contains(u'\\')) {
        setPath(fi.absolutePath());
        name = fi.fileName();
    }
    if (name.contains(u'*') || name.contains(u'?')) {
        setPattern(name);
        return;
    }
    // The name is matched ignoring case; an unknown name leaves the selection as it was.
    for (int i = 0; i < ListCount(); ++i)
        if (codepage::toUnicode(List(i), FontCharset()).compare(name, Qt::CaseInsensitive) == 0) {
            setListIndex(i);
            return;
        }
}

void FileListBox::Refresh() {
    QList<QRegularExpression> patterns;
    for (const QString& part : pattern_.split(u';', Qt::SkipEmptyParts)) {
        const QString t = part.trimmed();
        if (t.isEmpty()) continue;
        // "*.*" is widened to "*" so names without a dot match too; a pattern with no non-blank
        // part leaves no filters, and then every file passes.
        patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(t == QStringLiteral("*.*") ? QStringLiteral("*") : t),
                                       QRegularExpression::CaseInsensitiveOption);
    }
    QDir::Filters filters = QDir::Files;
    if (Hidden) filters |= QDir::Hidden;
    if (System) filters |= QDir::System;
    QStringList names = QDir(path_).entryList(filters, QDir::Name | QDir::IgnoreCase);
    updating_ = true;
    items_.clear();
    for (const QString& n : names) {
        bool ok = patterns.isEmpty();
        for (const auto& re : patterns)
            if (re.match(n).hasMatch()) { ok = true; break; }
        if (ok) items_.append(Item{codepage::fromUnicode(n, FontCharset()), 0});
    }
    updating_ = false;
    rebuild();
}

void FileListBox::copyFrom(const Control& other) {
    if (auto* o = qobject_cast<const FileListBox*>(&other)) {
        path_ = o->path_;
        pattern_ = o->pattern_;
        Hidden = o->Hidden;
        System = o->System;
    }
    // Refresh runs last, so the copied folder's files replace whatever items the base copy
    // brought.
    ListBox::copyFrom(other);
    Refresh();
}
