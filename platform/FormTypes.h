#pragma once
// The names of the registered form types (lower case), for the checks that
// hold every form of the program at once.
#include <QStringList>

QStringList RegisteredFormTypes();
