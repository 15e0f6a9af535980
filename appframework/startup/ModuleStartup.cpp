// Start-up object linked into every module that holds an application object.
//
// The module's own objects must come before this file on the link line. Its early
// constructor runs before any of the module's globals and makes this module's state the
// current one, so the application object registers there when it is constructed. Its
// attach object is the module's last global: its constructor runs InitInstance once all
// other globals exist, and its destructor runs ExitInstance before they are destroyed.
#include "appframework/CWinApp.h"

namespace {

AFX_MODULE_STATE moduleState;

__attribute__((constructor(101))) void beginModuleInit() { AfxBeginModuleInit(&moduleState); }

struct ModuleAttach {
  ModuleAttach() noexcept { AfxAttachModule(&moduleState); }
  ~ModuleAttach() { AfxDetachModule(&moduleState); }
  ModuleAttach(const ModuleAttach&) = delete;
  ModuleAttach& operator=(const ModuleAttach&) = delete;
};

const ModuleAttach attach;

}  // namespace

// The module's own state, found by name after the module is loaded.
extern "C" __attribute__((visibility("default"))) AFX_MODULE_STATE* AfxGetThisModuleState() {
  return &moduleState;
}
