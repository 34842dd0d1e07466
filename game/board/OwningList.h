#pragma once

#include "game/base/List.h"

// A List of pointers that owns what they point to: the elements are deleted with the
// list. Taking an element out with removeAt/remove hands its ownership back to the caller.
// Not copyable, because two owners would free the same element.
template <typename T>
class OwningList : public List<T*> {
public:
    using List<T*>::List;
    OwningList(const OwningList&) = delete;
    OwningList& operator=(const OwningList&) = delete;
    ~OwningList() { deleteAll(); }

    // Deletes every element and empties the list.
    void deleteAll() {
        for (T* element : *this) {
            delete element;
        }
        this->clear();
    }
};
