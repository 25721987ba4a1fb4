#pragma once
// The offer popups of a lobby page and the sale calendar of the persistent object.
class GameObject;

// Every offer popup, hidden, with the dim mask behind them, on a lobby canvas; the popup of the current
// sale opens at the page's first frame.
void BuildOfferPopups(GameObject* canvas);
// The sale calendar (Time_Manager) on the persistent object "GameManager".
void AddSaleCalendar(GameObject* manager);
