#pragma once
// The controls a form header names by pointer only, declared in one place so
// that headers need not list them one by one.
class CheckBox;
class ComboBox;
class CommandButton;
class Control;
class Form;
class Frame;
class HScrollBar;
class Image;
class Label;
class Line;
class ListBox;
class MediaPlayer;
class OptionButton;
class PictureBox;
class Shape;
class TextBox;
class Timer;
class VScrollBar;
