// The main menu: the hub every other screen returns to, and the only way out of the program
// from the menus ("EXIT" and its yes/no question). Its scene is the global MainMenuScene
// (declared with the game screen, which returns to it).
#pragma once

// The exit question is shown; cleared by every way out of it except the exit itself.
extern bool MenuExitConfirm;

// Loading screen, once: builds the main menu into MainMenuScene (not made current).
void BuildMainMenuScene();
