import json
import os
from tool_pieces import gum_ball_template, gum_gun
B=[]
def blk(**k): B.append(k)
# ground floor: hall (x0-8,z0-6), classroom (x8-16,z0-6, under the loft), dormitory (x0-8,z6-12), chapel (x8-16,z6-12)
blk(kind="floor", name="ground", position=[8,0,6], size=[16,0.2,12])
blk(kind="wall", name="south wall", position=[8,0,-0.1], size=[16.4,3,0.2])
blk(kind="wall", name="north wall", position=[8,0,12.1], size=[16.4,3,0.2])
blk(kind="wall", name="west wall", position=[-0.1,0,6], size=[12,3,0.2], yaw=90)
blk(kind="wall", name="east wall", position=[16.1,0,6], size=[12,3,0.2], yaw=90)
blk(kind="door", name="hall classroom wall", position=[8,0,3], size=[6,3,0.2], yaw=90, opening={"width":1.4,"height":2.2})
blk(kind="door", name="dormitory chapel wall", position=[8,0,9], size=[6,3,0.2], yaw=90, opening={"width":1.0,"height":0.75})
blk(kind="door", name="hall dormitory wall", position=[4,0,6], size=[8,3,0.2], opening={"width":1.2,"height":2.2})
blk(kind="door", name="classroom chapel wall", position=[12,0,6], size=[8,3,0.2], opening={"width":1.2,"height":2.2,"offset":1})
# the crawl passage through the dormitory's east wall
blk(kind="wall", name="passage south", position=[8,0,8.45], size=[1.9,0.75,0.1], surface="brick")
blk(kind="wall", name="passage north", position=[8,0,9.55], size=[1.9,0.75,0.1], surface="brick")
blk(kind="ceiling", name="passage roof", position=[8,0.75,9], size=[1.9,0.2,1.2], surface="brick")
blk(kind="marker", name="crawl way west", position=[6.5,0,9])
blk(kind="marker", name="crawl way east", position=[9.5,0,9])
blk(kind="trigger", name="crawl mouth west", tag="CrawlEntrance", position=[6.6,0,9], size=[0.9,0.9,1.0])
blk(kind="trigger", name="crawl mouth east", tag="CrawlEntrance", position=[9.4,0,9], size=[0.9,0.9,1.0])
# ceilings of the ground floor; the classroom's is the loft's floor, open over the ladder
blk(kind="ceiling", name="hall ceiling", position=[4,3,3], size=[8.2,0.2,6.2])
blk(kind="ceiling", name="dormitory ceiling", position=[4,3,9], size=[8.2,0.2,6])
blk(kind="ceiling", name="chapel ceiling", position=[12,3,9], size=[8.2,0.2,6])
blk(kind="ceiling", name="ladder well ceiling", position=[12,5.5,0.8], size=[8,0.2,1.6])
# the loft over the classroom
blk(kind="floor", name="loft floor", position=[12,3,3.9], size=[8,0.2,4.2], surface="planks")
blk(kind="wall", name="loft south wall", position=[12,3,-0.1], size=[8.4,2.5,0.2])
blk(kind="wall", name="loft north wall", position=[12,3,6.1], size=[8.4,2.5,0.2])
blk(kind="wall", name="loft west wall", position=[7.9,3,3], size=[6.4,2.5,0.2], yaw=90)
blk(kind="wall", name="loft east wall", position=[16.1,3,3], size=[6.4,2.5,0.2], yaw=90)
blk(kind="ceiling", name="loft roof", position=[12,5.5,3.9], size=[8.4,0.2,4.4])
blk(kind="box", name="loft rail west", position=[9.4,3,1.85], size=[2.8,1.0,0.1], surface="wood")
blk(kind="box", name="loft rail east", position=[14.6,3,1.85], size=[2.8,1.0,0.1], surface="wood")
blk(kind="ladder", name="ladder", bottom=[12,0,1.2], top=[12,3,2.05], radius=0.5)
# furniture
blk(kind="box", name="bed", position=[1.0,0,10.6], size=[1.0,0.5,2.0], surface="wood")
blk(kind="box", name="locker body", position=[7.5,0,11.45], size=[0.6,2.0,0.05], surface="stone")
blk(kind="box", name="locker back", position=[7.5,0,11.95], size=[0.6,2.0,0.1], surface="stone")
blk(kind="box", name="teacher desk", position=[13.5,0,3.8], size=[1.6,0.8,0.8], surface="wood")
blk(kind="box", name="altar", position=[13,0,11.2], size=[2.0,1.0,0.8], surface="stone")
blk(kind="box", name="folding screen", tag="BlockNunSight", position=[2.2,0,4.4], size=[1.6,1.9,0.12], surface="wood")
blk(kind="trigger", name="prayer zone", tag="PrayZone", position=[13,0,9.8], size=[2.4,2.0,1.6])
blk(kind="marker", name="player start", position=[4,0,10], yaw=180)
blk(kind="marker", name="nun start", position=[3,0,2], yaw=0)
blk(kind="marker", name="nun pray point", position=[13,0,10.4], yaw=0)
# places she asks for
places = [
  ("MAIN_ENTRANCE_ROOM","COMUN",True,[[4,0,3],[1.5,0,1.5],[6.5,0,1.5],[6.5,0,5]]),
  ("STAIRS_ZONE_FLOOR2","COMUN",False,[[12,3,4],[9.5,3,5],[14.5,3,3]]),
  ("CLASSROOM1","LOOK_ROOM",False,[[11,0,3],[9.5,0,4.5],[15,0,1]]),
  ("NUN_ROOM1","LOOK_ROOM",False,[[4,0,9],[2.5,0,8],[6,0,10.5]]),
  ("RITUAL_ROOM","LOOK_ROOM",False,[[11,0,8.5],[15,0,8]]),
  ("SKELETON_ZONE","ACTION",False,[[13,0,10.4]]),
]
for place,kind,start,pts in places:
    for i,p in enumerate(pts):
        blk(kind="marker", name=f"{place.lower()} {i}", position=p)
T=[
 {"name":"hanging lamp","children":[
   {"name":"cord","position":[0,-0.35,0],"scale":[0.015,0.7,0.015],"components":[{"class":"LevelShape","fields":{"shape":"Cylinder","color":[0.1,0.09,0.08]}}]},
   {"name":"shade","position":[0,-0.74,0],"scale":[0.42,0.07,0.42],"components":[{"class":"LevelShape","fields":{"shape":"Cylinder","color":[0.24,0.2,0.13]}}]},
   {"name":"light","position":[0,-0.82,0],"components":[{"class":"Light","fields":{"type":"Point","color":[1.0,0.67,0.36],"intensity":2.0,"range":7}}],
    "children":[{"name":"bulb","scale":[0.11,0.11,0.11],"components":[{"class":"LevelShape","fields":{"shape":"Sphere","color":[1,0.9,0.7],"emission":[1.0,0.78,0.5]}}]}]}]},
 {"name":"moonlit window","children":[
   {"name":"pane","position":[0,0,0.005],"scale":[1.0,1.3,0.02],"components":[{"class":"LevelShape","fields":{"surface":"window"}}]},
   {"name":"sill","position":[0,-0.68,0.06],"scale":[1.2,0.06,0.14],"components":[{"class":"LevelShape","fields":{"surface":"wood"}}]},
   {"name":"moonlight","position":[0,0.5,0.1],"rotation":[38,0,0],"components":[{"class":"Light","fields":{"type":"Spot","color":[0.55,0.65,0.85],"intensity":1.6,"range":9,"spotAngle":70}}]}]},
]
O=[]
O.append({"name":"places","components":[{"class":"PositionsController"}]})
for place,kind,start,pts in places:
    for i,p in enumerate(pts):
        f={"place":place}
        if i==0: f.update({"type":kind,"isCenter":True,"canStartNun":start})
        O.append({"name":f"{place.lower()} place {i}","parent":f"{place.lower()} {i}","components":[{"class":"PositionBehaviour","fields":f}]})
def door(name, hinge, leafpos, leafsize, opened, state, kind="DOOR", rotY=0):
    panel=[leafsize[0]*0.98, leafsize[1], leafsize[2]*0.98]
    O.append({"name":name,"position":hinge,"rotation":[0,rotY,0],"children":[
      {"name":"leaf","position":leafpos,"tag":"Touchable","components":[
         {"class":"BoxCollider","fields":{"size":leafsize}},
         {"class":"OpenCloseBehaviour","fields":{"type":kind,"startingState":state,"trans":name,
            "rotationClosed":[0,rotY,0],"rotationOpened":[0,rotY+opened,0]}}],
       "children":[{"name":"panel","scale":panel,"components":[{"class":"LevelShape","fields":{"surface":"wood","color":[0.8,0.7,0.6]}}]}]}]})
door("hall door", [8,0,2.3], [0,1.1,0.7], [0.06,2.18,1.38], 95, "CLOSED")
door("chapel door", [12.4,0,6], [0.6,1.1,0], [1.18,2.18,0.06], -95, "CLOSED_BY_KEY")
door("locker door", [7.2,0,11.4], [0.3,1.0,0], [0.58,1.96,0.04], -100, "CLOSED", kind="LOCKER")
O.append({"name":"ladder volume","position":[12,0,1.55],"components":[
   {"class":"BoxCollider","fields":{"isTrigger":True,"size":[1.0,3.8,1.5],"center":[0,1.9,0]}},
   {"class":"LadderBehaviour","fields":{"nodelink":"ladder"}}],
   "children":[{"name":"rail L","position":[-0.25,1.6,0.05],"rotation":[-16,0,0],"scale":[0.05,3.3,0.05],"components":[{"class":"LevelShape","fields":{"surface":"wood"}}]},
               {"name":"rail R","position":[0.25,1.6,0.05],"rotation":[-16,0,0],"scale":[0.05,3.3,0.05],"components":[{"class":"LevelShape","fields":{"surface":"wood"}}]}]+
   [{"name":f"rung {i}","position":[0,0.3+i*0.3,-0.37+0.3*i*0.287],"scale":[0.5,0.04,0.04],"components":[{"class":"LevelShape","fields":{"surface":"wood"}}]} for i in range(10)]})
# the walk through the low passage: a link of the navigation mesh, which needs full height elsewhere
O.append({"name":"crawl way","parent":"crawl way west","components":[{"class":"NavMeshLink","fields":{"end":"crawl way east","radius":0.5}}]})
O.append({"name":"pillow","position":[1.0,0.58,11.3],"scale":[0.7,0.12,0.35],"components":[{"class":"LevelShape","fields":{"color":[0.75,0.72,0.66]}}]})
O.append({"name":"blanket","position":[1.0,0.52,10.3],"scale":[1.02,0.06,1.4],"components":[{"class":"LevelShape","fields":{"color":[0.3,0.18,0.14]}}]})
O.append({"name":"candle L","position":[12.4,1.1,11.2],"scale":[0.05,0.1,0.05],"components":[{"class":"LevelShape","fields":{"shape":"Cylinder","color":[0.9,0.85,0.7],"emission":[0.6,0.45,0.2]}}]})
O.append({"name":"candle R","position":[13.6,1.1,11.2],"scale":[0.05,0.1,0.05],"components":[{"class":"LevelShape","fields":{"shape":"Cylinder","color":[0.9,0.85,0.7],"emission":[0.6,0.45,0.2]}}]})
O.append({"name":"nun","parent":"nun start","components":[{"class":"NunFigure","fields":{"startPrayPosition":"nun pray point"}}]})
for n,p in [("lamp hall",[4,3,3]),("lamp classroom",[11,2.8,3.5]),("lamp dormitory",[4,3,9]),("lamp chapel",[12,3,9]),("lamp loft",[12,5.5,4])]:
    O.append({"name":n,"template":"hanging lamp","position":p})
O.append({"name":"window hall","template":"moonlit window","position":[0.0,1.9,2.5],"rotation":[0,90,0]})
O.append({"name":"window dormitory","template":"moonlit window","position":[2.5,1.9,12.0],"rotation":[0,180,0]})
O.append({"name":"window chapel","template":"moonlit window","position":[16.0,1.9,9],"rotation":[0,-90,0]})
# the gum gun on the classroom's desk, and the ball it fires
T.append(gum_ball_template())
cls,gf,gc=gum_gun("gum gun",[0.12,0.14,0.3])
O.append({"name":"gum gun","tag":"Takeable","position":[13.5,0.88,3.8],"scale":[0.12,0.14,0.3],"components":[
   {"class":"LevelShape","fields":{"shape":"Cube","color":[0.85,0.35,0.55]}},{"class":"BoxCollider","fields":{}},
   {"class":"Rigidbody","fields":{"mass":0.5}},dict({"class":cls,"fields":dict({"id":333,"actionName":"take"},**gf)})],"children":gc})
doc={"name":"nun house","blocks":B,"templates":T,"objects":O}
open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'levels', 'nun_house.json'), 'w').write(json.dumps(doc,indent=1))
