#pragma once
// The dialogs of the password component and their controls (shared by the resource script).

#define IDD_VERIFY 100
#define IDD_CHANGE 101
#define IDC_PASSWORD 1000
#define IDC_CONFIRM 1001
