// r10 view: an archived report (.raf) in the preview window, paged, zoomed and printed as a report just
// generated; no database is involved.
#include <stdexcept>

#include "framework/U_Preview7.h"
#include "platform/report/output/ReportArchive.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtTranslation.h"
#include "tools/r10/CommandLine.h"

namespace r10::tools {
namespace {

// Qt ends the process when its platform finds no display; say so first, in words.
void requireDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform == "offscreen" || platform == "minimal") {
        throw std::runtime_error("the preview window needs a display, and the Qt platform " +
                                 platform.toStdString() + " (QT_QPA_PLATFORM) shows none");
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        throw std::runtime_error(
            "the preview window needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set");
}

}  // namespace

int runView(Arguments arguments) {
    if (arguments.done())
        throw UsageError("view needs the archive file (.raf)");
    const QString path = QString::fromStdString(arguments.take());
    if (!arguments.done())
        throw UsageError("view shows one archive: " + arguments.peek() + " is one too many");
    // A file that is no archive is said before the display is looked for.
    report::Document document = report::ReportArchive::read(path);
    requireDisplay();
    ui::ensureApplication();
    // The print dialog speaks the preview's Portuguese, as it does inside the plug-in.
    const ui::QtTranslation qtTranslation(ui::formLanguages(QLocale::system()), ui::qtTranslationsPath());
    framework::TCF_Preview7 preview;
    preview.ExecuteDocument(std::move(document));
    return 0;
}

}  // namespace r10::tools
