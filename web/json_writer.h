// A small JSON writer for what the page asks the program: objects, arrays,
// strings (UTF-8, escaped), whole numbers, and floats and doubles written
// so that the page reads back the same value; a value that JSON cannot
// hold (infinite, not a number) is written as null.
#ifndef CONICS_WEB_JSON_WRITER_H
#define CONICS_WEB_JSON_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

class JsonWriter {
public:
    JsonWriter &beginObject();
    JsonWriter &endObject();
    JsonWriter &beginArray();
    JsonWriter &endArray();
    // The name of the next member of the object being written.
    JsonWriter &key(const std::string &name);

    JsonWriter &value(const std::string &text);
    JsonWriter &value(const char *text);
    JsonWriter &value(bool flag);
    JsonWriter &value(std::int64_t number);
    JsonWriter &value(int number) { return value(std::int64_t(number)); }
    JsonWriter &value(double number);
    JsonWriter &null();

    // key(name).value(v) in one call.
    template <class T>
    JsonWriter &member(const std::string &name, const T &v)
    {
        return key(name).value(v);
    }

    const std::string &text() const { return out; }

private:
    void separate();

    std::string out;
    // For each open object or array: whether it has a member yet.
    std::vector<bool> hasMember;
    bool afterKey = false;
};

// A double as the shortest text (at most 17 significant digits) that reads
// back as the same double; a finite value only.
std::string exactNumberText(double value);

#endif
