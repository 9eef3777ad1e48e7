#pragma once
// The hidden form on which the program measures text: loaded on first use,
// never shown, kept for the whole run. The fitting procedures set its font
// before every measurement; other forms may measure on it directly.
#include "platform/Form.h"

class frmFonts : public Form {
    Q_OBJECT
public:
    frmFonts();
    void Form_Load() override;
    // The loaded instance (loading it when needed).
    static frmFonts* instance();
};
