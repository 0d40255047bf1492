// How a parameter value becomes text: the long form for the host, the short
// form for the editor's displays. Self-contained on purpose: the editor
// reaches the effect's formatting through this interface alone.
#pragma once

class ParameterFormatter {
public:
    // [any] Writes at most 8 characters and a NUL; an index outside 0-11
    // leaves text as it was.
    virtual void formatParameter(int index, float value, char* text, bool shortForm) = 0;

protected:
    ~ParameterFormatter() = default;
};
