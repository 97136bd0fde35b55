// Prints a generated report on a QPrinter: the document name as the print job's name, every page at the
// printer's resolution from the paper's corner; printing to a PDF file writes the report's PDF (FileOutput).
// Choosing the printer (the print dialog) is the caller's part.
#pragma once

#include <QPrinter>

#include "platform/report/layout/DisplayList.h"

namespace r10::report {

class PrinterOutput {
public:
    // Prints all pages, or pages `from` to `to` (1-based, inclusive) when the printer asks for a range.
    // Throws ReportError when the printer cannot start or the file cannot be written.
    static void print(const Document& document, QPrinter& printer);
};

}  // namespace r10::report
