#pragma once
// Windows' ODBC headers use the system's types (INT64, HWND…) without including their header.
#include <windows.h>
