/*
 * Checks that UI(n) reads the text at LanguageBase + n, so changing the base switches every text
 * at once, and that UiTextAt gives an empty text for -5 and 99999.
 */
#include "common/TestRegistry.h"
#include "shell/ModuleState.h"
#include <QTest>

class ModuleStateTest : public QObject {
    Q_OBJECT
private slots:
    void textsByLanguage() {
        UiText[10362] = "OK";
        UiText[12362] = "OK (de)";
        UiText[9900] = "Text Match";
        LanguageBase = 10000;
        QCOMPARE(UI(362), QByteArray("OK"));
        QCOMPARE(UI(-100), QByteArray("Text Match"));
        LanguageBase = 12000;
        QCOMPARE(UI(362), QByteArray("OK (de)"));
        LanguageBase = 10000;
        QCOMPARE(UiTextAt(-5), QByteArray());
        QCOMPARE(UiTextAt(99999), QByteArray());
    }
};
QL_REGISTER_TEST(ModuleStateTest)
#include "ModuleStateTest.moc"
