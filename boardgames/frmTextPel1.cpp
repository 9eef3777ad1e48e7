/*
 * Only names the form and passes the Text family to PelmanismForm.
 */
#include "boardgames/frmTextPel1.h"

frmTextPel1::frmTextPel1() : PelmanismForm(QStringLiteral("frmTextPel1"), Family::Text) {}
