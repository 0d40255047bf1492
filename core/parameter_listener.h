// Who hears of every value the core stores: an edition's editor, or its
// controller side, which shows the value or tells the host.
#pragma once

namespace core {

class ParameterListener {
public:
    // [any] Parameter index now holds value, as stored (quantised). Comes on
    // the thread that set it, the audio thread included: store and return.
    virtual void parameterStored(int index, float value) = 0;

protected:
    ~ParameterListener() = default;
};

}  // namespace core
