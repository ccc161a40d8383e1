/*
 * Rethrows the exception in flight to sort it by type and print one line; with none in flight, the
 * bare throw would call std::terminate.
 */
#include "cli/guarded.h"

namespace cli {

void reportException(std::string_view program, std::ostream& err) {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    // what() only names the type.
    err << program << ": out of memory\n";
  } catch (const std::exception& e) {
    err << program << ": " << e.what() << "\n";
  } catch (...) {
    err << program << ": an unexpected error ended the program\n";
  }
  err.flush();
}

}  // namespace cli
