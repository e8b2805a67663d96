/*
 * Keeps the single AppState, built on first use; resetState overwrites it with defaults.
 */
#include "core/state.h"

namespace core {
namespace {
AppState& instance()
{
    static AppState s;
    return s;
}
}  // namespace

AppState& state() { return instance(); }
void resetState() { instance() = AppState(); }

}  // namespace core
