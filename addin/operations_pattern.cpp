/*
 * Supplies the checks and holders behind driver::run and driver::finish. wellFormed compares the
 * count with methodParamCount and each listed input's type code, skipping VTYPE_EMPTY places.
 * TextInputs then converts each text input to a UTF-8 string that stays alive through the library
 * call. Outputs queues numbers and copied texts, and write hands them to the platform in queue
 * order through the memory manager.
 */
#include "operations_pattern.h"

#include "method_table.h"
#include "utf8_text.h"

#include <cstring>

namespace driver {

bool wellFormed(const Row& row, const tVariant* result, const tVariant* params, long count) {
    if (result == nullptr || params == nullptr || count != methodParamCount(row.method)) {
        return false;
    }
    for (const Input& input : row.inputs) {
        if (input.type != VTYPE_EMPTY && params[input.index].vt != input.type) {
            return false;
        }
    }
    return true;
}

std::string utf8Param(const tVariant& param) {
    return ToUtf8(readTextParam(param));
}

unsigned char boolByte(const tVariant& param) {
    unsigned char byte = 0;
    std::memcpy(&byte, &param, 1);
    return byte;
}

TextInputs::TextInputs(const Row& row, const tVariant* params) {
    for (const Input& input : row.inputs) {
        if (input.type == VTYPE_PWSTR) {
            texts_[input.index] = utf8Param(params[input.index]);
        }
    }
}

const char* TextInputs::operator[](int index) const {
    return texts_[index].c_str();
}

void Outputs::number(int index, int32_t value) {
    items_.push_back(Output{index, false, value, std::string()});
}

void Outputs::text(int index, const char* utf8) {
    items_.push_back(Output{index, true, 0, std::string(utf8 != nullptr ? utf8 : "")});
}

bool Outputs::write(IMemManager* memory, tVariant* params) const {
    for (const Output& output : items_) {
        tVariant* target = &params[output.index];
        if (!output.isText) {
            writeIntResult(output.number, target);
        } else if (!writeTextResult(memory, output.text.c_str(), target)) {
            return false;
        }
    }
    return true;
}

}  // namespace driver
