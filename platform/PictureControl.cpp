/*
 * Sets a control's picture from a pixmap or from a file. Kinds that draw at the shown size only
 * check the file exists and remember its path.
 */
#include "platform/PictureControl.h"
#include "platform/Picture.h"
#include "platform/NativeFiles.h"
#include <QWidget>

void PictureControl::setPicture(const QPixmap& p) {
    picture_ = p;
    shownSource_.clear();
    if (p.isNull()) pictureFile_.clear();
    fitToPicture();
    if (widget()) widget()->update();
}

bool PictureControl::setPictureFile(const QString& path) {
    if (drawsFileAtShownSize(path)) {
        if (!IsFileOnDisk(path)) return false;
        picture_ = QPixmap();
        shownSource_ = path;
        pictureFile_ = path;
        if (widget()) widget()->update();
        return true;
    }
    bool ok = false;
    QPixmap p = LoadPicture(path, &ok);
    if (!ok) return false;
    // setPicture clears shownSource_, and for a null picture the file, so the path is stored after
    // it.
    setPicture(p);
    pictureFile_ = path;
    return true;
}
