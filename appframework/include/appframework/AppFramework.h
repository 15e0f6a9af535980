// The application framework as a module sees it: texts, text files and the application
// object. A module includes this header and no other part of the framework.
#pragma once

#include "appframework/CStdioFile.h"
#include "appframework/CString.h"
#include "appframework/CWinApp.h"
#include "appframework/Types.h"
