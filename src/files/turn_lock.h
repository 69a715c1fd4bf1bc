// A run's turn at writing a database: a write lock of an open file
// description on a byte of the file that SQLite never locks. Only who may
// write the file can take it, and SQLite's own locks neither see it nor
// are seen by it; so a database busy while no run has its turn is held by
// another program.
#pragma once

#include <memory>
#include <string>

namespace tally {

class Descriptor;

class TurnLock {
  public:
    TurnLock();
    // Closed only after the database's own connection: closing any
    // descriptor of a file drops the process's POSIX locks on it, SQLite's too.
    ~TurnLock();
    TurnLock(const TurnLock&) = delete;
    TurnLock& operator=(const TurnLock&) = delete;

    // The file at `path`, opened for writing once; without it no turn is taken.
    void open(const std::string& path);
    // Takes the turn without waiting: true once this one has it, or where
    // the file could not be opened for writing.
    bool take();
    void release();
    bool taken() const { return taken_; }
    // Another open file description has the turn.
    bool heldElsewhere() const;

  private:
    std::unique_ptr<Descriptor> file_;
    bool taken_ = false;
};

}  // namespace tally
