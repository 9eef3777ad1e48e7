#pragma once
// The drives of the machine; on this system the file-system roots.
#include "platform/ComboBox.h"

class DriveListBox : public ComboBox {
    Q_OBJECT
public:
    DriveListBox(Form* form, const QString& name, int index = -1);

    QString Drive() const;
    void setDrive(const QString& d);
    void Refresh() override;
};
