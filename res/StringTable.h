#pragma once

#include <string>

/// Text of string resource `id`, or null when the table has none.
const wchar_t* FindResourceString(int id);

/// Status-bar prompt of a command: its string up to the first line feed; empty without a string.
std::wstring GetCommandPrompt(int id);

/// Tooltip of a command: its string after the first line feed; empty when there is none.
std::wstring GetCommandTooltip(int id);
