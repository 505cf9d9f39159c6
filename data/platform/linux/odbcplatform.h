#pragma once
// unixODBC's headers bring what they need themselves.
