#pragma once
#include <memory>
#include <utility>

// The one swappable instance of a platform service. The default is made on
// first use (after QCoreApplication has its names); tests put their fakes in
// its place, and setting null brings the default back. Constant-initialised,
// so a platz at namespace scope is ready before any other static needs it.
template <class Dienst, class Vorgabe>
class Dienstplatz
{
public:
    Dienst &holen()
    {
        if (!m_dienst)
            m_dienst = std::make_unique<Vorgabe>();
        return *m_dienst;
    }
    void setzen(std::unique_ptr<Dienst> d) { m_dienst = std::move(d); }
    void setzen(Dienst *d) { m_dienst.reset(d); }

private:
    std::unique_ptr<Dienst> m_dienst;
};
