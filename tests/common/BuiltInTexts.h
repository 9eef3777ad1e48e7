#pragma once
// The interface texts built into the program, loaded as the program loads
// them at start.
#include "resources/Resources.h"
#include "shell/StartupTexts.h"
#include <QByteArray>

namespace qltest {

inline void loadBuiltInTexts() {
    qlInitResources();
    for (int id = 400; id <= 410; ++id) {
        QByteArray data;
        if (ReadBuiltInResource(id, data)) LoadUiTextTable(data, {});
    }
}

} // namespace qltest
