#pragma once

#include <functional>

class QPrinter;

namespace screens {

/// Prints through `print`. A printer that writes a PDF file gets its document made in memory, with every
/// setting the print dialog chose, and then saved as every file of the program is: a failure leaves any old
/// file as it was and says why.
void printPages(QPrinter& printer, const std::function<void(QPrinter&)>& print);

} // namespace screens
