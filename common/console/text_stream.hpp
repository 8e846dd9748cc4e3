// Text streams: the console, devices opened by name, and disk files.
//
// Disk files hold plain lines ending in CR LF.  On a device the first
// character of every record is line control and is not shown:
//
//   first character   line open            line not open
//   1                 CR LF FF BS SP CR    CR LF FF BS SP CR   (new page)
//   +                 CR                   CR                  (overprint)
//   0                 CR LF CR LF          CR LF               (empty line first)
//   anything else     CR LF                nothing
//
// and the record's line stays open until the next record or the next
// keyboard read ends it.  A record written with a layout ending in \ leaves
// the continue flag set: the next record then continues the open line,
// first character included, and a keyboard read sends no line end.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "channel.hpp"
#include "disk_file.hpp"

namespace mx::inline terminal {

enum class StreamKind { device, disk };

struct LineControl {
  bool lineOpen = false;      // the cursor or print head is not at the start of a line
  bool continueLine = false;  // the next record continues the open line
};

class TextStream {
 public:
  // A stream that owns its channel.
  TextStream(std::string name, StreamKind kind, std::unique_ptr<Channel> channel);
  // A second stream on the same device as `device`: same channel, same line
  // control, so a prompt of one and the answer read by the other share a line.
  TextStream(std::string name, TextStream& device);
  TextStream(const TextStream&) = delete;
  TextStream& operator=(const TextStream&) = delete;
  ~TextStream();

  const std::string& name() const { return name_; }
  StreamKind kind() const { return kind_; }
  bool isKeyboard() const { return channel_->isKeyboard(); }
  // The encoding of the terminal behind the stream (the console's; the code
  // page for every other stream).  A stream on the console device shares it.
  void setEncoding(ConsoleEncoding encoding) { channel_->setEncoding(encoding); }
  ConsoleEncoding encoding() const { return channel_->encoding(); }
  const LineControl& lineControl() const { return *control_; }
  // Number of lines read so far: the line number of the last line read.
  long linesRead() const { return linesRead_; }

  // One record of a write; `stay` when the layout ended in \ after the items.
  void putRecord(std::string_view record, bool stay);
  // The next line for a read.  The end of the console input ends the run:
  // it raises the inputEnded Fault.
  LineRead getRecord(std::string& line);

  // Working room of the record layer: the record being built by a write and
  // the line being taken apart by a read, kept with the stream so that
  // their storage is reused from one operation to the next.
  std::string& recordBuffer() { return record_; }
  std::string& lineBuffer() { return line_; }

  // A write failed on the way (full disk, broken line): sticky.
  bool failed() const { return channel_->failed(); }
  // Cuts a disk file at the current position.
  bool cutHere() { return channel_->cutHere(); }
  // A disk file being written will replace a plain file of that name.
  bool replacesOlderFile() const { return channel_->replacesOlderFile(); }
  // The file's end came from a DOS end mark with further lines after it.
  bool dataAfterEndMark() const { return channel_->dataAfterEndMark(); }
  // Writes out what is held and releases the stream; a disk file written
  // whole then takes the place of the older one.  A device that cannot
  // take its bytes (no printer spooler) tells the operator on the console.
  // False when anything written was lost (an older file is then kept).
  bool close();
  // Releases the stream without finishing it: a disk file being written is
  // dropped and the older one stays, as if the program had been stopped
  // before it began.  A disk stream destroyed without close() is abandoned.
  void abandon();

 private:
  std::string name_;
  StreamKind kind_;
  std::unique_ptr<Channel> owned_;
  Channel* channel_;
  LineControl ownControl_;
  LineControl* control_;
  std::string scratch_;
  std::string record_;
  std::string line_;
  long linesRead_ = 0;
  bool closed_ = false;
};

// The console of the run: standard input and output.
TextStream& console();

// Opens the stream a typed name denotes: a device name gives the device,
// anything else the disk file of that name (blanks around it removed, taken
// relative to the current directory) in `mode`.  Null with *error set to the
// system's error number when it cannot be opened (kErrorNotAPlainFile for a
// name to read that is a directory, a pipe or a device file).
std::unique_ptr<TextStream> openStream(std::string_view typedName, OpenMode mode, int* error = nullptr);

// The disk file name a typed name stands for: blanks around it removed.
std::string diskFileName(std::string_view typedName);

// A stream on the program's standard output, its bytes as written (no
// console encoding): a text output named "-" on a command line.
std::unique_ptr<TextStream> openStandardOutputStream(std::string name, int* error = nullptr);

}  // namespace mx::terminal
