// Download addresses that GetDescription reports to the platform.
//
// PLACEHOLDERS: both addresses below are not real yet. Set them to the
// published archives before a release.
#pragma once

// Linux builds: the register-manager library's installation package.
inline constexpr wchar_t kLibraryPackageAddress[] =
    L"https://downloads.example.invalid/PLACEHOLDER/talvimar-linux-package.tar.gz";

// Windows builds: the add-in's own setup archive.
inline constexpr wchar_t kAddinSetupAddress[] =
    L"https://downloads.example.invalid/PLACEHOLDER/rovan-addin-setup.zip";
