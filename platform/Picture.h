#pragma once
// Loading pictures from files: any format Qt reads (BMP, JPG, GIF, PNG, SVG,
// ICO). An empty path gives an empty picture; a file that cannot be read too
// (ok tells which).
#include <QPixmap>
#include <QString>

class QSvgRenderer;

QPixmap LoadPicture(const QString& path, bool* ok = nullptr);
// Size of a picture in twips (15 per pixel).
double pictureWidthTwips(const QPixmap& p);
double pictureHeightTwips(const QPixmap& p);
// A drawn (SVG) picture at w x h pixels on a transparent ground; empty
// (transparent) when the file cannot be read. Smoothing off keeps exact
// colours, which games that look at pixel colours need.
QPixmap RenderSvgPicture(const QString& path, int w, int h, bool smooth = true);
// Loads a drawing (SVG) file into the renderer; false when it cannot be read.
bool LoadDrawing(QSvgRenderer& renderer, const QString& path);
