// libr10ph.so loaded with dlopen and driven through its four exports, as a host drives it, on an
// embedded plant database: login, company switch, the report entry's clock check in both modes,
// LibExit, and failures reaching the host as exceptions.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include "plantdb/Database.h"
#include "tests/support/RowNames.h"
#include "tools/r10-host/PlugInLibrary.h"

namespace {

using r10::host::PlugInLibrary;

constexpr const char* formClass = "r10::ph_record::TF_RMapaRegistroPHV6";
const QString formCaption = QStringLiteral("R10 - Registro de pH em Meias Carcaças");
const QString clockWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

QString randomSecret() {
    return QUuid::createUuid().toString(QUuid::Id128);
}

// A plant database file with a login user and the role's password, and the plug-in's configuration
// file beside it; shared by the tests of this file.
struct PlantFiles {
    QTemporaryDir folder;
    QString database = folder.filePath(QStringLiteral("plant.db"));
    QString configuration = folder.filePath(QStringLiteral("r10ph.ini"));
    QString password = randomSecret();
    QString rolePassword = randomSecret();

    PlantFiles() {
        plantdb::Database::create(database.toStdString());
        plantdb::Database admin(database.toStdString());
        admin.addUser("R10", password.toStdString());
        admin.setRolePassword("QUIRA_USER", rolePassword.toStdString());
        QFile ini(configuration);
        if (!ini.open(QIODevice::WriteOnly) || ini.write("[database]\ndriver=PlantDB\n") < 0)
            throw std::runtime_error("cannot write the plug-in's configuration file");
    }

    QByteArray login(const QString& loginPassword) const {
        return QStringLiteral("SERVER NAME=%1\r\nUSER NAME=R10\r\nPASSWORD=%2\r\nDEFAULT COMPANY=1\r\n")
            .arg(database, loginPassword)
            .toLatin1();
    }
    QByteArray login() const { return login(password); }

    void setClockOffsetSeconds(long long seconds) const {
        plantdb::Database(database.toStdString()).setClockOffsetSeconds(seconds);
    }
};

// What a host sees of a call: nothing, or the message of the exception it caught. The message is
// copied at once, while the library that threw it is loaded.
template <typename Call>
std::optional<std::string> errorOf(Call call) {
    try {
        call();
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// Answers the modal windows that open while it lives, as a user would: records each one and closes
// it. It polls from the event loop that the modal window runs, so a call that opens none returns
// as usual.
class ModalAnswerer {
public:
    struct Seen {
        QString className;
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QPointer<QWidget> window;
    };

    ModalAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(5);
    }

    const std::vector<Seen>& seen() const { return seen_; }

private:
    void answer() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        Seen window{QString::fromLatin1(dialog->metaObject()->className()),
                    dialog->windowTitle(),
                    {},
                    {},
                    {},
                    dialog};
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            window.text = box->text();
            window.icon = box->icon();
            window.buttons = box->standardButtons();
        }
        seen_.push_back(window);
        dialog->reject();
    }

    QTimer timer_;
    std::vector<Seen> seen_;
};

// The report forms on screen.
std::vector<QPointer<QWidget>> visibleReportForms() {
    std::vector<QPointer<QWidget>> forms;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->metaObject()->className() == std::string_view(formClass))
            forms.emplace_back(window);
    }
    return forms;
}

// The top-level widgets of a class, shown or hidden.
std::vector<QWidget*> windowsOf(std::string_view className) {
    std::vector<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->metaObject()->className() == className)
            windows.push_back(window);
    }
    return windows;
}

// The server's clock has whole seconds, and the plug-in reads the local clock right after it: a
// call started just after a second begins reads both within that second, so a skew of exactly 3
// hours stays exactly 3 hours.
void waitForFreshSecond() {
    std::this_thread::sleep_until(std::chrono::ceil<std::chrono::seconds>(std::chrono::system_clock::now()));
}

class PlugInHost : public testing::Test {
protected:
    static void SetUpTestSuite() { files_ = new PlantFiles; }
    static void TearDownTestSuite() {
        delete files_;
        files_ = nullptr;
    }

    void SetUp() override {
        qputenv("R10PH_CONFIG", QFile::encodeName(files_->configuration));
        qputenv("R10_ROLE_PASSWORD", files_->rolePassword.toUtf8());
        qunsetenv("R10PH_CODEPAGE");
        files_->setClockOffsetSeconds(0);
        library_ = std::make_unique<PlugInLibrary>(QStringLiteral(R10PH_LIBRARY));
    }

    // The host's last two steps; LibExit again after a test's own is harmless.
    void TearDown() override {
        exports().LibExit();
        library_.reset();
    }

    const PlugInLibrary::Exports& exports() const { return library_->exports(); }
    const PlantFiles& files() const { return *files_; }

    std::optional<std::string> login(const QByteArray& text) const {
        return errorOf([&] { exports().DBSyncXE(0, 0, text.constData()); });
    }
    std::optional<std::string> openReport(std::uint8_t modal) const {
        return errorOf([&] { exports().Ex_F_RMapaRegistroPHV6(0, modal); });
    }

private:
    static PlantFiles* files_;
    std::unique_ptr<PlugInLibrary> library_;
};

PlantFiles* PlugInHost::files_ = nullptr;

TEST_F(PlugInHost, LogsInAndSwitchesTheCompany) {
    EXPECT_EQ(login(files().login()), std::nullopt);
    EXPECT_EQ(errorOf([&] { exports().SetEmpresa(2.0); }), std::nullopt);
}

TEST_F(PlugInHost, CompanySwitchBeforeTheLoginReachesTheHost) {
    EXPECT_NE(errorOf([&] { exports().SetEmpresa(2.0); }), std::nullopt);
}

TEST_F(PlugInHost, RejectedLoginReachesTheHostWithoutThePasswordAndMayBeRetried) {
    const QString wrong = randomSecret();
    const auto error = login(files().login(wrong));
    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(*error, "ORA-01017: invalid username/password; logon denied");
    EXPECT_EQ(login(files().login()), std::nullopt);
}

struct SecondLoginCase {
    const char* label;
    bool rightPassword;
    bool existingDatabase;
    const char* error;  // nullptr: the second login succeeds
};

void PrintTo(const SecondLoginCase& c, std::ostream* out) {
    *out << c.label;
}

class SecondLogin : public PlugInHost, public testing::WithParamInterface<SecondLoginCase> {};

// A login while logged in replaces the session: it fails as a first login would, and then no session
// is left for the company switch or the report.
TEST_P(SecondLogin, ReplacesTheSessionOrLeavesNone) {
    const SecondLoginCase& c = GetParam();
    ASSERT_EQ(login(files().login()), std::nullopt);
    QByteArray second = files().login(c.rightPassword ? files().password : randomSecret());
    if (!c.existingDatabase)
        second.replace(QFile::encodeName(files().database), "/no/such/plant.db");

    const auto error = login(second);
    if (c.error == nullptr) {
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(errorOf([&] { exports().SetEmpresa(2.0); }), std::nullopt);
    } else {
        EXPECT_EQ(error, std::optional<std::string>(c.error));
        EXPECT_NE(errorOf([&] { exports().SetEmpresa(2.0); }), std::nullopt);
        EXPECT_NE(openReport(0), std::nullopt);
        EXPECT_TRUE(visibleReportForms().empty());
    }
}

const SecondLoginCase secondLoginCases[] = {
    {"SameLoginAgain", true, true, nullptr},
    {"WrongPassword", false, true, "ORA-01017: invalid username/password; logon denied"},
    {"MissingDatabase", true, false,
     "ORA-12154: TNS:could not resolve the connect identifier specified (/no/such/plant.db: no such file)"},
};

INSTANTIATE_TEST_SUITE_P(Logins, SecondLogin, testing::ValuesIn(secondLoginCases), r10::test::RowName());

// The second login names another database, whose clock is a day ahead: the report reads that clock.
TEST_F(PlugInHost, SecondLoginWorksOnTheNewDatabase) {
    const PlantFiles other;
    plantdb::Database(other.database.toStdString())
        .setRolePassword("QUIRA_USER", files().rolePassword.toStdString());
    other.setClockOffsetSeconds(24 * 3600);
    ASSERT_EQ(login(files().login()), std::nullopt);
    ASSERT_EQ(login(other.login()), std::nullopt);

    ModalAnswerer answerer;
    ASSERT_EQ(openReport(1), std::nullopt);
    ASSERT_EQ(answerer.seen().size(), 1U);
    EXPECT_EQ(answerer.seen().front().text, clockWarning);
}

TEST_F(PlugInHost, WrongRolePasswordReachesTheHostWithoutEitherPassword) {
    const QString wrong = randomSecret();
    qputenv("R10_ROLE_PASSWORD", wrong.toUtf8());
    const auto error = login(files().login());
    ASSERT_NE(error, std::nullopt);
    EXPECT_NE(error->find("ORA-01979"), std::string::npos) << *error;
    EXPECT_EQ(error->find(wrong.toStdString()), std::string::npos);
    EXPECT_EQ(error->find(files().password.toStdString()), std::string::npos);
}

TEST_F(PlugInHost, UnknownCodePageReachesTheHost) {
    qputenv("R10PH_CODEPAGE", "no-such-page");
    EXPECT_EQ(login(files().login()),
              std::optional<std::string>(
                  "unknown code page for the connection text: no-such-page (R10PH_CODEPAGE)"));
}

struct ClockCase {
    const char* label;
    long long serverOffsetSeconds;  // the server's clock minus the workstation's
    std::uint8_t modal;
    bool formShown;
};

void PrintTo(const ClockCase& row, std::ostream* out) {
    *out << row.label;
}

class ModalReport : public PlugInHost, public testing::WithParamInterface<ClockCase> {};

// Modal: the form is shown when the clocks agree within 3 hours, bounds included; otherwise only the
// warning, with one OK button. Either way the form is freed before the call returns.
TEST_P(ModalReport, ShowsTheFormOrWarnsAboutTheClock) {
    ASSERT_EQ(login(files().login()), std::nullopt);
    files().setClockOffsetSeconds(GetParam().serverOffsetSeconds);
    ModalAnswerer answerer;
    waitForFreshSecond();
    ASSERT_EQ(openReport(GetParam().modal), std::nullopt);

    ASSERT_EQ(answerer.seen().size(), 1U);
    const auto& window = answerer.seen().front();
    if (GetParam().formShown) {
        EXPECT_EQ(window.className, formClass);
        EXPECT_EQ(window.title, formCaption);
    } else {
        EXPECT_EQ(window.className, "QMessageBox");
        EXPECT_EQ(window.text, clockWarning);
        EXPECT_EQ(window.icon, QMessageBox::Warning);
        EXPECT_EQ(window.buttons, QMessageBox::Ok);
    }
    EXPECT_TRUE(window.window.isNull()) << "the window outlived the call";
    EXPECT_TRUE(visibleReportForms().empty());
}

const ClockCase clockCases[] = {
    {"SameTime", 0, 1, true},
    {"LocalExactlyThreeHoursAhead", -3 * 3600, 1, true},
    {"LocalExactlyThreeHoursBehind", 3 * 3600, 1, true},
    {"LocalThreeHoursOneSecondAhead", -3 * 3600 - 1, 1, false},
    {"LocalThreeHoursOneSecondBehind", 3 * 3600 + 1, 1, false},
    {"AnyNonZeroByteIsModal", 0, 0x80, true},
    {"AnyNonZeroByteChecksTheClock", 3 * 3600 + 1, 0xFF, false},
};

INSTANTIATE_TEST_SUITE_P(Clocks, ModalReport, testing::ValuesIn(clockCases), r10::test::RowName());

TEST_F(PlugInHost, ModelessFormsShowDespiteSkewEachCallANewOneUntilLibExit) {
    ASSERT_EQ(login(files().login()), std::nullopt);
    files().setClockOffsetSeconds(24 * 3600);
    ModalAnswerer answerer;
    ASSERT_EQ(openReport(0), std::nullopt);
    ASSERT_EQ(openReport(0), std::nullopt);

    const auto forms = visibleReportForms();
    ASSERT_EQ(forms.size(), 2U);
    EXPECT_NE(forms[0], forms[1]);
    EXPECT_EQ(forms[0]->windowTitle(), formCaption);
    EXPECT_FALSE(forms[0]->isModal());
    QApplication::processEvents();
    EXPECT_TRUE(answerer.seen().empty()) << "a modeless call showed a modal window";

    exports().LibExit();
    EXPECT_TRUE(forms[0].isNull());
    EXPECT_TRUE(forms[1].isNull());
}

// The two lookup dialogs are made once, by the first export, and stay hidden; LibExit frees the
// single-selection dialog before the multi-selection one.
TEST_F(PlugInHost, SharedDialogsLiveFromTheFirstExportToLibExit) {
    constexpr std::string_view single = "r10::lookup::TF_PesquisaGlobal7";
    constexpr std::string_view multiple = "r10::lookup::TF_PesquisaGlobal7Report";
    EXPECT_TRUE(windowsOf(single).empty());
    ASSERT_EQ(login(files().login()), std::nullopt);
    ASSERT_EQ(openReport(0), std::nullopt);
    ASSERT_EQ(openReport(0), std::nullopt);

    const auto singles = windowsOf(single);
    const auto multiples = windowsOf(multiple);
    ASSERT_EQ(singles.size(), 1U);
    ASSERT_EQ(multiples.size(), 1U);
    EXPECT_FALSE(singles[0]->isVisible());
    EXPECT_FALSE(multiples[0]->isVisible());

    std::vector<std::string_view> freed;
    QObject::connect(singles[0], &QObject::destroyed, [&] { freed.push_back(single); });
    QObject::connect(multiples[0], &QObject::destroyed, [&] { freed.push_back(multiple); });
    exports().LibExit();
    EXPECT_EQ(freed, (std::vector<std::string_view>{single, multiple}));
}

// Qt's own dialogs speak the forms' Portuguese from the first export on; the translation is installed
// once, however many exports follow, since the one LibExit takes out leaves Qt in English again.
TEST_F(PlugInHost, QtDialogsSpeakPortugueseFromTheFirstExportToLibExit) {
    const auto cancelText = [] {
        const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        return buttons.button(QDialogButtonBox::Cancel)->text();
    };
    EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
    ASSERT_EQ(login(files().login()), std::nullopt);
    EXPECT_EQ(cancelText(), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
    ASSERT_EQ(errorOf([&] { exports().SetEmpresa(2.0); }), std::nullopt);
    ASSERT_EQ(openReport(0), std::nullopt);
    EXPECT_EQ(cancelText(), QStringLiteral("Cancelar"));

    exports().LibExit();
    EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
}

// Without a session the server's clock cannot be read: the error shows that a modeless call reads
// it too, before it shows anything.
TEST_F(PlugInHost, ModelessCallReadsTheServerClockFirst) {
    EXPECT_NE(openReport(0), std::nullopt);
    EXPECT_TRUE(visibleReportForms().empty());
}

TEST_F(PlugInHost, ModalCallBeforeTheLoginReachesTheHostBeforeAnythingShows) {
    ModalAnswerer answerer;
    EXPECT_NE(openReport(1), std::nullopt);
    EXPECT_TRUE(answerer.seen().empty());
}

struct CarelessEndCase {
    const char* label;
    const char* end;  // the careless host's argument
};

void PrintTo(const CarelessEndCase& c, std::ostream* out) {
    *out << c.label;
}

class CarelessHost : public testing::TestWithParam<CarelessEndCase> {};

// A host that destroys its application with a modeless report form open and never calls LibExit
// still ends cleanly, however its end and the library's unloading meet.
TEST_P(CarelessHost, EndsCleanlyWithoutLibExit) {
    const PlantFiles files;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("R10PH_CONFIG"), files.configuration);
    environment.insert(QStringLiteral("R10_ROLE_PASSWORD"), files.rolePassword);
    environment.insert(QStringLiteral("R10_LOGIN"), QString::fromLatin1(files.login()));
    environment.remove(QStringLiteral("R10PH_CODEPAGE"));
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(R10_CARELESS_HOST), {QString::fromLatin1(GetParam().end)});
    ASSERT_TRUE(host.waitForFinished(-1));
    const std::string standardError = host.readAllStandardError().toStdString();
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << standardError;
    EXPECT_EQ(host.exitCode(), 0) << standardError;
}

const CarelessEndCase carelessEndCases[] = {
    {"LibraryLoadedToTheEnd", "stay-loaded"},
    {"LibraryUnloadedBeforeTheApplication", "unload-before"},
    {"LibraryUnloadedAfterTheApplication", "unload-after"},
};

INSTANTIATE_TEST_SUITE_P(Ends, CarelessHost, testing::ValuesIn(carelessEndCases), r10::test::RowName());

// The host's application created when the tests run, not when they are only listed.
class HostApplication : public testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "plugin_host_tests";
        static char* argv[] = {name, nullptr};
        application_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { application_.reset(); }

private:
    std::unique_ptr<QApplication> application_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new HostApplication);
    return RUN_ALL_TESTS();
}
