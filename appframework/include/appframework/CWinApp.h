// The application object base class and the start-up that runs it in a loadable module.
//
// A module holds exactly one application object, a global of a class derived from
// CWinApp. When the module is loaded, its global objects are constructed first; then the
// framework's attach step calls InitInstance of that object once. When the module is
// unloaded, the framework calls ExitInstance before the globals are destroyed.
#pragma once

#include "appframework/MessageMap.h"
#include "appframework/Types.h"

class CWinApp {
 public:
  // Registers the object as the application of the module being loaded. appName may be
  // null; the object does not own it.
  explicit CWinApp(const char* appName = nullptr) noexcept;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  virtual ~CWinApp();

  // Per-module set-up; the base does nothing and succeeds.
  virtual BOOL InitInstance();
  // Per-module tear-down; the base does nothing and returns 0.
  virtual int ExitInstance();

  // The name given at construction, or null.
  const char* m_pszAppName;

  DECLARE_MESSAGE_MAP()
};

// What the framework knows of one loaded module: its application object and how its
// start-up went. Each module has its own.
struct AFX_MODULE_STATE {
  CWinApp* m_pCurrentWinApp = nullptr;  // the module's application object, not owned
  int m_nInitInstanceCalls = 0;         // how often the attach step called InitInstance
  BOOL m_bInitInstanceResult = FALSE;   // what InitInstance returned
  int m_nExitInstanceCalls = 0;         // how often the detach step called ExitInstance
};

// The state of the module whose globals are being constructed or that is running.
AFX_MODULE_STATE* AfxGetModuleState() noexcept;
// The application object of the current module, or null.
CWinApp* AfxGetApp() noexcept;

// Start-up hooks used by the module start-up object; a module does not call them itself.
void AfxBeginModuleInit(AFX_MODULE_STATE* moduleState) noexcept;
void AfxAttachModule(AFX_MODULE_STATE* moduleState) noexcept;
void AfxDetachModule(AFX_MODULE_STATE* moduleState) noexcept;
