#pragma once
// Whether a control lies inside another's box, for the checks that a text
// keeps to its cell or row.
#include "platform/Control.h"
#include <QString>

namespace matchtest {

// Where `inner` passes the edges of `box`, by more than `slack` twips;
// empty when it lies inside.
inline QString outsideBox(const Control* inner, const Control* box, double slack = 0) {
    if (inner->Left() < box->Left() - slack || inner->Top() < box->Top() - slack ||
        inner->Left() + inner->Width() > box->Left() + box->Width() + slack ||
        inner->Top() + inner->Height() > box->Top() + box->Height() + slack)
        return QStringLiteral("%1 at (%2, %3) %4 x %5 outside %6 at (%7, %8) %9 x %10")
            .arg(inner->objectName())
            .arg(inner->Left())
            .arg(inner->Top())
            .arg(inner->Width())
            .arg(inner->Height())
            .arg(box->objectName())
            .arg(box->Left())
            .arg(box->Top())
            .arg(box->Width())
            .arg(box->Height());
    return QString();
}

} // namespace matchtest
