// A book file installed for one test: the lines given, plain or scrambled with
// the configured key as the book tool writes them.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "textio/book.h"
#include "textio/state.h"

class BookFile {
  public:
    explicit BookFile(const std::string& text, bool scrambled) {
        saved_crypted_ = IsCrypted;
        IsCrypted = scrambled ? 1 : 0;
        file_ = std::tmpfile();
        std::string body = text;
        if (scrambled) {
            // Scramble line by line, as the book tool does.
            body.clear();
            std::istringstream in(text);
            std::string line;
            while (std::getline(in, line)) {
                char* s = xorify(line.c_str(), BookKey);
                body += s;
                body += '\n';
                std::free(s);
            }
        }
        std::fputs(body.c_str(), file_);
        book_file = file_;
    }
    ~BookFile() {
        book_file = nullptr;
        std::fclose(file_);
        IsCrypted = saved_crypted_;
    }

  private:
    FILE* file_;
    int saved_crypted_;
};
