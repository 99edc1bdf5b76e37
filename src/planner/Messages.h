#pragma once

namespace trasor::messages {

// Texts that the planner's commands show the user, exactly as the dispatchers know them.
inline constexpr const char* kRouteLocked = "Užij reset a importuj novou expediční dávku.";
inline constexpr const char* kRouteFirstOrders = "Nejdříve spočti optimalni cestu.";
inline constexpr const char* kRouteFirstPicker = "Nejprve vypočítej optimální trasu.";
inline constexpr const char* kNoNodes =
    "Nejdříve spočti optimální cestu potom se ti zobrazí pozice.";
inline constexpr const char* kImportFailed = "Import dávky se nezdařil!";
inline constexpr const char* kImportOk = "Dávka byla úspěšně naimportována!";
inline constexpr const char* kImportWarning =
    "POZOR chyba v dávce, buď pozice s žádným množstvím nebo adresa neodpovídající regálovému "
    "umístění!";
inline constexpr const char* kSeconds = " sekund";

}  // namespace trasor::messages
