#include "presenter/upload.h"

namespace pelkor::presenter {

// Not built yet: each does nothing, so none seems to work before it does.
void Upload::MenuEraseMemory() {}
void Upload::MenuEraseAndProgramMemory() {}
void Upload::MenuEraseROM() {}
void Upload::MenuEraseAndProgramROM() {}
void Upload::StepWork() {}

}  // namespace pelkor::presenter
