// 32-bit console pointers: a pointer field of a record laid out for the console keeps the
// console's 4-byte width. The program is linked without position independence and main
// RAM sits at 0x0C000000, so every address the game handles fits in 32 bits.
#pragma once
#include "platform/types.h"
[[noreturn]] void cptr_wide_address(const void* p);

template <class T> struct Cptr {
    u32 m_addr;

    static u32 narrow(const void* p)
    {
        auto a = reinterpret_cast<uintptr_t>(p);
#ifndef NDEBUG
        if (a > 0xFFFFFFFFu) cptr_wide_address(p);
#endif
        return static_cast<u32>(a);
    }

    Cptr() = default;
    Cptr(T* p) : m_addr(narrow(p)) {}
    Cptr(std::nullptr_t) : m_addr(0) {}
    Cptr& operator=(T* p)
    {
        m_addr = narrow(p);
        return *this;
    }
    Cptr& operator=(std::nullptr_t)
    {
        m_addr = 0;
        return *this;
    }
    T* get() const
    {
        return reinterpret_cast<T*>(static_cast<uintptr_t>(m_addr));
    }
    operator T*() const
    {
        return get();
    }
    T* operator->() const
    {
        return get();
    }
    explicit operator bool() const
    {
        return m_addr != 0;
    }
    u32 addr() const
    {
        return m_addr;
    }
    static Cptr from_addr(u32 a)
    {
        Cptr c;
        c.m_addr = a;
        return c;
    }
};
static_assert(sizeof(Cptr<int>) == 4);

// A function-pointer field of a console record: F is the function type, as in
// Cfn<void(Work*)>.
template <class F> struct Cfn {
    u32 m_addr;

    Cfn() = default;
    Cfn(F* f) : m_addr(Cptr<void>::narrow(reinterpret_cast<const void*>(f))) {}
    Cfn(std::nullptr_t) : m_addr(0) {}
    Cfn& operator=(F* f)
    {
        m_addr = Cptr<void>::narrow(reinterpret_cast<const void*>(f));
        return *this;
    }
    Cfn& operator=(std::nullptr_t)
    {
        m_addr = 0;
        return *this;
    }
    F* get() const { return reinterpret_cast<F*>(static_cast<uintptr_t>(m_addr)); }
    operator F*() const { return get(); }
    explicit operator bool() const { return m_addr != 0; }
    u32 addr() const { return m_addr; }
};
static_assert(sizeof(Cfn<void()>) == 4);
