#pragma once
// The refresh of the tables grids (TAtualizaMesas without its thread): its
// own connection, one read-only pass for the tables and one for the
// delivery slots. A failed pass drops the connection, logs the error and
// makes the next passes wait longer (0,5 s doubling up to 8 s) before they
// connect again; nothing is shown to the user.
#include "pos/mesas/mesas.h"

#include <platform/db/database.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pos::mesas {

class TModeloMesas {
public:
    TModeloMesas(platform::db::ConnectionSettings conexao, Contexto ctx);
    ~TModeloMesas();

    struct Resultado {
        bool ok = false;
        std::vector<EntradaGrade> mesas, delivery;
    };
    // One pass; the delivery grid only when `delivery`.
    Resultado Passagem(bool delivery, Filtro filtro, Modo m);
    // How long to wait before the next pass: 0 after a good pass.
    std::chrono::milliseconds Espera() const;
    int Falhas() const { return falhas_; }
    // The connection of the passes (tests drop it from outside).
    platform::db::Database* Conexao() { return db_.get(); }
    std::function<void(const std::string&)> Log;

private:
    platform::db::ConnectionSettings conexao_;
    Contexto ctx_;
    std::unique_ptr<platform::db::Database> db_;
    int falhas_ = 0;
};

}  // namespace pos::mesas
