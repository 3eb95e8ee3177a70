// Machine and desktop facts the framework needs beyond single windows, without any window
// code: the command line, window placement arithmetic, colour blending and the fading of
// pictures, dotted version comparison, the names of controls, running instances of the
// program and the network adapter addresses of the support information.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "MKUtils.h"

// ---- The command line -----------------------------------------------------------------------

// The arguments of the program (argument 0 is the program itself). The program's entry sets
// them once; tests set their own.
void SetCommandLineArguments(std::vector<std::string> arguments);
void SetCommandLineArguments(int argc, const char* const* argv);
const std::vector<std::string>& GetCommandLineArguments();

// The queries below read the arguments as the program's command-line reader does
// (TKCommandLine, MKCommandLine.h).
// The file argument (from 1 on: the first that is no switch; an absolute path is no switch);
// FileName is unchanged when there is none. The result tells whether one was found.
bool GetCommandLineFileName(std::string& FileName);
// True when an argument equals Switch ignoring letter case ("/b").
bool HasCommandLineSwitch(const std::string& Switch);
// The first argument that begins with Name + "=" (letter case counts) gives Value = the text
// after its first '='; false and Value unchanged when none does.
bool GetCommandLineValue(const std::string& Name, std::string& Value);

// ---- Window placement -----------------------------------------------------------------------

struct TKWindowRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};
// Window moved to the centre of Parent and kept on Screen: a window that would stick out at
// the right or bottom moves back inside, and its left and top never go before the screen's.
TKWindowRect CenterRectOnRect(const TKWindowRect& Parent, const TKWindowRect& Window, const TKWindowRect& Screen);

// ---- Colours and pictures -------------------------------------------------------------------

// Red, green and blue each (c1 x Weight1 + c2 x Weight2) div (Weight1 + Weight2); the weights
// must not add up to 0 (Exception otherwise).
TColor BlendColors(TColor Color1, TColor Color2, int Weight1, int Weight2);

// A picture of 24-bit pixels, row by row from the top, each pixel blue, green, red.
struct TKBitmap24 {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;  // Width x Height x 3
    TColor PixelColor(int x, int y) const;
    void SetPixelColor(int x, int y, TColor color);
};
// Every pixel moved Percent (0..100) of the way towards Color; at exactly 50 each channel is
// the mean rounded down. Rounding to the nearest integer, halves to even.
void BlendBitmapToColor(TKBitmap24& Bitmap, int Percent, TColor Color);
// Without ReplaceBackground BlendBitmapToColor; with it, the background (the colour of the
// first pixel that is not black, column by column from the left, each from the top) becomes
// Color and every other pixel is blended (without the special case of 50).
void FadeBitmapToColor(TKBitmap24& Bitmap, int Percent, TColor Color, bool ReplaceBackground);

// ---- Versions and names ---------------------------------------------------------------------

// -1, 0 or 1 by major, minor, release and build in turn (release and build only when
// WithReleaseAndBuild); 0 when either text is empty.
int CompareVersionStrings(const std::string& V1, const std::string& V2, bool WithReleaseAndBuild);

// The control's name without the trailing part that repeats its class name: a class name that
// begins with 'T' or 'Q' loses that letter and is searched (with case) in the name, which is cut
// before it ("SoilComboBox" of "QComboBox" gives "Soil"); otherwise the whole name.
std::string GetControlBaseName(const std::string& ControlName, const std::string& ClassName);

// ---- Processes and the machine --------------------------------------------------------------

// The number of running processes whose executable file name, or whose full executable path,
// equals ExeFileName ignoring case (read from /proc).
int GetProcessCount(const std::string& ExeFileName);
// Whether a process whose executable link (/proc/<pid>/exe) reads ExeLink runs the program Self
// (this process's executable): the same program file name, wherever it is installed, also when that
// file was replaced or removed after the process started (the link then ends in " (deleted)").
bool IsSameProgram(const std::string& ExeLink, const std::filesystem::path& Self);
// True when another process of the same user runs this program (IsSameProgram), not one this
// process started itself (the calculation kernel's process).
bool IsAnotherInstanceRunning();

// The hardware addresses of the network adapters, "aa:bb:cc:dd:ee:ff", read from the system's
// interface list (no command is run); loopback and all-zero addresses are left out.
void GetMacAddresses(std::vector<std::string>& Addresses);
