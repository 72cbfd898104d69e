#pragma once
#include <csignal>
#include <sys/resource.h>

// Lowers the file-size limit of this process while it lives, so that writes
// beyond it fail even for root (tests run as root, where folder rights stop
// nothing): the way to make a disk "full" for one call.
class Groessengrenze
{
public:
    explicit Groessengrenze(rlim_t grenze)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_alt);
        rlimit neu = m_alt;
        neu.rlim_cur = grenze;
        setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~Groessengrenze()
    {
        setrlimit(RLIMIT_FSIZE, &m_alt);
        std::signal(SIGXFSZ, m_signal);
    }
    Groessengrenze(const Groessengrenze &) = delete;
    Groessengrenze &operator=(const Groessengrenze &) = delete;

private:
    rlimit m_alt{};
    void (*m_signal)(int) = SIG_DFL;
};
