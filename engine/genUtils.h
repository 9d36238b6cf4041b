// The lowest layer: the trace file log.txt, the program directory, and the text helpers the
// configuration readers and the top-10 file share. Everything here runs on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error_codes.h"

// ---- log -----------------------------------------------------------------------------
// Opened first of all components (before the settings file is read) in the working
// directory, truncating an old file. When it cannot be created every log call does nothing.
// Also makes the log the platform layer's sink (platform/platform_log.h).
void LogOpen(const std::string& path = "log.txt");
// Closed last of all components; puts every buffered line on disk.
void LogClose();
bool LogIsOpen();
// Writes the text and CR LF. No time stamp or prefix.
void LogLine(std::string_view text);
// Writes "###################### ERROR: code = <code> comment: <comment> ###########################",
// the code as its number.
void LogError(TErrorCode code, std::string_view comment);

// ---- program directory ------------------------------------------------------------------
// The directory of the running executable, with a trailing '/'. Every data path is
// ProgramDir followed by a relative path such as "data/default.cfg".
extern std::string ProgramDir;
// Computes ProgramDir from the executable's full path (argv0 is the fallback).
void InitProgramDir(const char* argv0);
// Data files may be written with either slash; the program itself uses '/'.
std::string NativePath(std::string_view path);
// The folder path with one '/' at its end, added when missing (an empty path gives "/"), so
// that file names can be appended to it.
std::string WithTrailingSlash(std::string path);

// ---- text helpers -----------------------------------------------------------------------
using TDynStrings = std::vector<std::string>;

// Blanks are tab, line feed, carriage return and space.
bool IsBlank(char c);
// Removes blanks from both ends.
std::string TrimBlank(std::string_view text);
// Turns every tab, LF and CR into a space, then every run of spaces into one space.
std::string NormalizeBlank(std::string_view text);
// Replaces the first occurrence of oldText by newText again and again until none is left, so an
// occurrence that a replacement makes is replaced too ("aab", "ab", "b" gives "b"). Nothing
// happens when the two are equal. newText must not hold oldText (if it does, each occurrence
// of the original text is replaced once).
std::string ReplaceAll(std::string text, std::string_view oldText, std::string_view newText);
// Fills out with the pieces between occurrences of ch, empty pieces included; returns their
// count, which is the number of occurrences plus one (an empty text gives one empty piece).
int SplitByChar(std::string_view text, char ch, TDynStrings& out);
// a-z become A-Z; every other byte is unchanged. All case-insensitive name comparisons use it.
std::string UpperAscii(std::string_view text);
bool SameName(std::string_view a, std::string_view b);
std::string IntToText(int32_t n);
// An optional leading '-', then decimal digits up to the first other character; wraps at 32
// bits; no digits give 0. A leading '+' is not accepted (callers strip it).
int32_t TextToInt(std::string_view text);
// XOR of every character with 0x1D; applying it twice restores the text.
std::string ScrambleText(std::string_view text);
// Round half to even, as every "round" in the game's rules means.
int32_t RoundHalfEven(double value);
