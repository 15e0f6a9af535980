/*
 * Defines the module's application object, whose empty message map defers to CWinApp.
 */
#include "Quilmar.h"

BEGIN_MESSAGE_MAP(CQuilmarApp, CWinApp)
END_MESSAGE_MAP()

CQuilmarApp::CQuilmarApp() = default;

BOOL CQuilmarApp::InitInstance() {
  CWinApp::InitInstance();
  return TRUE;
}

CQuilmarApp theApp;
