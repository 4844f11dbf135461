// The window's configuration file: an INI file read and written through the
// system's ANSI private-profile functions. Creating the object does not
// touch the file.
#pragma once

#include <string>

class TIniFile {
public:
    explicit TIniFile(const std::wstring& file_name);

    const std::wstring& FileName() const { return file_name_; }

    // The value of key in section (ANSI text), or default_value when the
    // file, the section or the key is missing.
    std::string ReadString(const char* section, const char* key, const std::string& default_value) const;
    // Writes the value, creating the file, the section and the key when
    // missing; raises "Unable to write to <file name>" when the write fails.
    void WriteString(const char* section, const char* key, const std::string& value);
    // Flushes the system's cache of the file to disk.
    void UpdateFile();

private:
    std::wstring file_name_;
    std::string ansi_name_;
};
