#pragma once
// Colours and small helpers the unit page and the unit index share.
#include "platform/Basic.h"
#include "platform/Colors.h"
#include <QByteArray>
#include <QColor>

namespace unitpage {
inline const QColor Grey = RGB(128, 128, 128);
inline const QColor DarkGrey = RGB(64, 64, 64);
inline const QColor LightGrey = RGB(224, 224, 224);

inline bool has(const QByteArray& s, const char* what) { return basic::InStr(s, what) > 0; }
} // namespace unitpage
