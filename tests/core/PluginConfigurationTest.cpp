// The plug-in's configuration from its INI file and the environment.
#include "core/PluginConfiguration.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/CoreError.h"
#include "tests/support/RowNames.h"

namespace r10::core {
namespace {

// Sets or removes environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    // Restores in reverse order, so a variable set twice ends with its first value. With A set to
    // B and then to C, the list holds A, B; undoing it from the back writes B and then A.
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            // A variable that did not exist is removed again, not left behind as an empty one.
            if (it->second.has_value())
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // nullptr removes the variable.
    void set(const char* name, const QByteArray* value) {
        // Saves the old value before changing it. qgetenv gives an empty array both for an empty
        // and for a missing variable, so qEnvironmentVariableIsSet decides whether there was a
        // value to keep.
        saved_.emplace_back(name,
                            qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        if (value != nullptr)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

private:
    // Holds the names as pointers without copying them, so a name passed to set() must outlive
    // this object, as literals and constants do.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// Where the case's INI file goes: nowhere, to the default path, to the path the environment names,
// or nowhere although the environment names one.
enum class File { None, Default, Named, NamedMissing };

// One configuration source and what load() must make of it. The last field has two meanings,
// chosen by `refused`: the exact password, or a part of the error's message.
struct ConfigurationCase {
    const char* name;
    File file;
    const char* contents;
    const char* environmentPassword;  // nullptr: R10_ROLE_PASSWORD not set
    const char* driver;               // the driver the session opens on
    bool refused;                     // rolePassword() raises the configuration's problem
    const char* rolePassword;         // part of the refusal's message when refused
};

void PrintTo(const ConfigurationCase& row, std::ostream* out) {
    *out << row.name;
}

// Members are destroyed in reverse order, so the environment is put back before the temporary
// directory it points to is deleted.
class PluginConfigurationTest : public testing::TestWithParam<ConfigurationCase> {
protected:
    QTemporaryDir home;
    ScopedEnvironment environment;
};

// Builds the row's environment and file, loads the configuration once, and checks path, driver and
// password in that order. The checks on the refusal run only for rows that expect one.
TEST_P(PluginConfigurationTest, Load) {
    const ConfigurationCase& c = GetParam();
    const QByteArray configHome = home.path().toUtf8();
    // Moves the default configuration path into the temporary directory, so a configuration file
    // of the person running the tests is neither read nor overwritten.
    environment.set("XDG_CONFIG_HOME", &configHome);
    const QString defaultFile = home.filePath(QStringLiteral("r10ph/r10ph.ini"));
    const QString namedFile = home.filePath(QStringLiteral("elsewhere.ini"));
    const QByteArray named = namedFile.toUtf8();
    // Set or removed in both cases, so a value from the surrounding shell cannot redirect the rows
    // that use the default path.
    environment.set(PluginConfiguration::fileVariable,
                    c.file == File::Named || c.file == File::NamedMissing ? &named : nullptr);
    // The null case is turned into an empty array just to have an object to construct; the pointer
    // passed below still tells a missing variable from an empty one.
    const QByteArray password(c.environmentPassword == nullptr ? "" : c.environmentPassword);
    environment.set(PluginConfiguration::rolePasswordVariable,
                    c.environmentPassword == nullptr ? nullptr : &password);
    if (c.file == File::Default || c.file == File::Named) {
        const QString path = c.file == File::Default ? defaultFile : namedFile;
        // The default file lies in a subdirectory that does not exist yet in the new temporary
        // directory, and QFile does not create directories.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file object goes out of scope at the end of this block, which closes it and writes
        // out its buffer before load() reads the path.
        file.write(c.contents);
    }

    // The path is reported whether or not a file is there: the rows without a file expect the
    // default one, and "NamedFileMissing" the one it names.
    EXPECT_EQ(PluginConfiguration::filePath(),
              c.file == File::Default || c.file == File::None ? defaultFile : namedFile);
    // Does not throw for a bad file. The problem is kept in the configuration and raised by
    // rolePassword(), so the driver can be checked first even for the refused rows.
    const PluginConfiguration configuration = PluginConfiguration::load();
    EXPECT_EQ(configuration.driverName(), QString::fromUtf8(c.driver));
    if (!c.refused) {
        EXPECT_EQ(configuration.rolePassword(), QString::fromUtf8(c.rolePassword));
        return;
    }
    try {
        configuration.rolePassword();
        FAIL() << "no error";
    } catch (const CoreError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromUtf8(c.rolePassword)))
            << error.what();
        // Passwords in the refused rows start with "segredo", so this also catches a message that
        // shows just the part before a comma or semicolon.
        EXPECT_FALSE(QString::fromUtf8(error.what()).contains(QStringLiteral("segredo"))) << error.what();
    }
}

// A filled environment variable wins over a sound file, and an empty one counts as not set. It
// does not hide a faulty file: "UnquotedComma" and "UnquotedSemicolon" are refused although the
// environment offers segredo7 and segredo12, and so is a named file that is missing. Keys are
// matched by exact case, so rolepassword is an unknown key.
INSTANTIATE_TEST_SUITE_P(
    Cases, PluginConfigurationTest,
    testing::Values(
        ConfigurationCase{"DefaultFile", File::Default, "[database]\ndriver=Ora\nrolePassword=segredo1\n",
                          nullptr, "Ora", false, "segredo1"},
        ConfigurationCase{"NamedFile", File::Named, "[database]\nrolePassword=segredo2\n", nullptr, "PlantDB",
                          false, "segredo2"},
        ConfigurationCase{"QuotedPunctuation", File::Default, "[database]\nrolePassword=\" segredo,3;x \"\n",
                          nullptr, "PlantDB", false, " segredo,3;x "},
        ConfigurationCase{"EnvironmentWinsOverTheFile", File::Default, "[database]\nrolePassword=segredo1\n",
                          "segredo4", "PlantDB", false, "segredo4"},
        ConfigurationCase{"EnvironmentWithoutAFile", File::None, "", "segredo5", "PlantDB", false,
                          "segredo5"},
        ConfigurationCase{"EmptyEnvironmentIsNotAPassword", File::Default,
                          "[database]\nrolePassword=segredo1\n", "", "PlantDB", false, "segredo1"},
        ConfigurationCase{"Nothing", File::None, "", nullptr, "PlantDB", true,
                          "role password is not configured; set rolePassword in the [database] section of "},
        ConfigurationCase{"NothingNamesTheEnvironmentVariable", File::None, "", nullptr, "PlantDB", true,
                          "or the environment variable R10_ROLE_PASSWORD"},
        ConfigurationCase{"EmptyFile", File::Default, "", nullptr, "PlantDB", true,
                          "role password is not configured"},
        ConfigurationCase{"EmptyPassword", File::Default, "[database]\nrolePassword=\n", nullptr, "PlantDB",
                          true, "role password is not configured"},
        ConfigurationCase{"UnquotedComma", File::Default, "[database]\nrolePassword=segredo,6\n", "segredo7",
                          "PlantDB", true, "database/rolePassword in the configuration file"},
        ConfigurationCase{"UnquotedSemicolon", File::Default, "[database]\nrolePassword=segredo;11\n",
                          "segredo12", "PlantDB", true, "database/rolePassword in the configuration file"},
        ConfigurationCase{"SemicolonInsideQuotesAfterAnEscapedQuote", File::Default,
                          "[database]\nrolePassword=\"a\\\"b;c\"\n", nullptr, "PlantDB", false, "a\"b;c"},
        ConfigurationCase{
            "CommentLinesStayComments", File::Default,
            "; the plant's settings\n[database]\n; rolePassword=old;one\nrolePassword=segredo13\n", nullptr,
            "PlantDB", false, "segredo13"},
        ConfigurationCase{"MisspeltKey", File::Default, "[database]\nrolepassword=segredo8\n", nullptr,
                          "PlantDB", true, "holds the unknown key database/rolepassword"},
        ConfigurationCase{"KeyOutsideTheSection", File::Default, "rolePassword=segredo9\n", nullptr,
                          "PlantDB", true, "holds the unknown key rolePassword"},
        ConfigurationCase{"ServerDriver", File::Default,
                          "[database]\ndriver=PostgreSQL\nrolePassword=segredo14\n", nullptr, "PostgreSQL",
                          false, "segredo14"},
        // A file with a problem still names the engine the login goes to; the problem comes as the session
        // is set up.
        ConfigurationCase{"ServerDriverBesideAMisspeltKey", File::Default,
                          "[database]\ndriver=PostgreSQL\nrolepassword=segredo15\n", nullptr, "PostgreSQL",
                          true, "holds the unknown key database/rolepassword"},
        ConfigurationCase{"ServerDriverBesideACutPassword", File::Default,
                          "[database]\ndriver=PostgreSQL\nrolePassword=segredo;16\n", nullptr, "PostgreSQL",
                          true, "database/rolePassword in the configuration file"},
        ConfigurationCase{"ServerDriverBesideAListPassword", File::Named,
                          "[database]\ndriver=PostgreSQL\nrolePassword=segredo,17\n", nullptr, "PostgreSQL",
                          true, "holds a comma: write the value in double quotes"},
        ConfigurationCase{"NamedFileMissing", File::NamedMissing, "", "segredo10", "PlantDB", true,
                          "elsewhere.ini named by R10PH_CONFIG does not exist"}),
    r10::test::RowName());

}  // namespace
}  // namespace r10::core
