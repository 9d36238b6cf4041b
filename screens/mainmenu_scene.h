// The main menu: the hub every other screen returns to, and the only way out of the program
// from the menus ("EXIT" and its yes/no question). Its scene is the global MainMenuScene.
#pragma once

class TGEN2DScene;

// The main menu's scene; the game screen returns to it through ShowMainMenu.
extern TGEN2DScene* MainMenuScene;

// The exit question is shown; cleared by every way out of it except the exit itself.
extern bool MenuExitConfirm;

// Loading screen, once: builds the main menu into MainMenuScene (not made current) and lets
// the game screen return to it.
void BuildMainMenuScene();
