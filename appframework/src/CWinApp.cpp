/*
 * Keeps track of the module state that is current while an application object is constructed, and
 * runs that object's InitInstance and ExitInstance. AfxBeginModuleInit has to come before the
 * construction, so that the constructor registers the object in the right state. AfxAttachModule
 * then starts the application and makes the program's own state current again.
 */
#include "appframework/CWinApp.h"

namespace {

// The state of a program that is not a module: used when no module is being loaded.
AFX_MODULE_STATE programState;
AFX_MODULE_STATE* currentState = &programState;

}  // namespace

const AFX_MSGMAP* CWinApp::GetThisMessageMap() {
  static const AFX_MSGMAP messageMap = {nullptr};
  return &messageMap;
}

CWinApp::CWinApp(const char* appName) noexcept : m_pszAppName(appName) {
  AfxGetModuleState()->m_pCurrentWinApp = this;
}

CWinApp::~CWinApp() {
  AFX_MODULE_STATE* state = AfxGetModuleState();
  // Another object may have registered since, and its entry must stay.
  if (state->m_pCurrentWinApp == this) state->m_pCurrentWinApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

AFX_MODULE_STATE* AfxGetModuleState() noexcept { return currentState; }

CWinApp* AfxGetApp() noexcept { return AfxGetModuleState()->m_pCurrentWinApp; }

void AfxBeginModuleInit(AFX_MODULE_STATE* moduleState) noexcept { currentState = moduleState; }

void AfxAttachModule(AFX_MODULE_STATE* moduleState) noexcept {
  CWinApp* app = moduleState->m_pCurrentWinApp;
  if (app != nullptr) {
    ++moduleState->m_nInitInstanceCalls;
    moduleState->m_bInitInstanceResult = app->InitInstance();
    // A failed start-up releases the application's state at once.
    if (!moduleState->m_bInitInstanceResult) {
      ++moduleState->m_nExitInstanceCalls;
      app->ExitInstance();
    }
  }
  currentState = &programState;
}

// After a failed InitInstance, AfxAttachModule has already called ExitInstance, so the stored
// result keeps it from running twice.
void AfxDetachModule(AFX_MODULE_STATE* moduleState) noexcept {
  CWinApp* app = moduleState->m_pCurrentWinApp;
  if (app != nullptr && moduleState->m_bInitInstanceResult) {
    ++moduleState->m_nExitInstanceCalls;
    app->ExitInstance();
  }
}
